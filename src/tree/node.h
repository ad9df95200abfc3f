// One node of the search tree.
#pragma once

#include <cstdint>

// Names a node of the tree's store (a block number of the store); `none` names no node.
using node_id = std::uint32_t;
constexpr node_id none = 0;

// One stored value with its links. Besides the two subtrees each node knows its parent and
// its in-order predecessor, so that insertion and deletion never have to walk down the tree,
// and its level, so that the count of nodes per level follows every change.
struct node {
  std::int16_t value;
  // The low 16 bits of the node's level (the root is on level 0). They fill the room that the
  // 32-bit links leave beside the value; the rest lives beside the store (see node_levels.h).
  // Levels are a record of the shape, which a question may bring up to date on a tree it
  // otherwise only reads.
  mutable std::uint16_t level_low;
  node_id left;    // root of the subtree of values less than or equal to `value`
  node_id right;   // root of the subtree of greater values
  node_id parent;  // none for the root
  node_id prev;    // the node before this one in in-order, none for the first
};
