// The one tree a run works on: the root link, the store of its nodes, the value index and the
// level profile that every change keeps current.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/block_pool.h"
#include "tree/deletion_rule.h"
#include "tree/node.h"
#include "tree/value_index.h"

// A level of the tree, the root's being 0. A tree has no more levels than the store has block
// numbers, so 32 bits hold every level and every height.
using level_number = std::uint32_t;

// A number of nodes on one level: never more than the store has block numbers.
using level_count = std::uint32_t;

// The number of nodes on each level and the level of each node, as add, delete and clear leave
// them (tree/node_levels.h keeps them so).
struct level_profile {
  // Nodes per level, root first: its size is the height of the tree, and its last entry is
  // never 0.
  std::vector<level_count> counts;
  // Bits 16 to 31 of the level of node n at [n]; nodes past the end have 0 there. Only a tree
  // of more than 65,536 levels ever fills it.
  std::vector<std::uint16_t> high_parts;
  // False while the counts and the levels are not kept: no question has asked for them since
  // the tree was started or cleared, or deletions since the last question would have had to
  // move up more nodes than counting afresh visits. Changes then do no level work at all; the
  // next question counts once, and from then on every change keeps them current.
  bool current = false;
  // The last node added, with its parent, until its level is recorded and counted: at the next
  // add or before anything reads the levels. By then the parent, which the add writes but need
  // not wait for, has arrived from memory, so no add waits for it.
  node_id unsettled_leaf = none;
  node_id unsettled_parent = none;
  // How many nodes deletions may still move up before that happens: as many as the tree held
  // at the last question, and this many more.
  static constexpr std::uint64_t spare_lifts = 1024;
  std::uint64_t lift_allowance = 0;
};

// The tree with everything that belongs to it. The walks read it; only add, clear and delete
// change it, and each change brings the level profile up to date (or leaves it to the next
// question, see level_profile::current).
struct search_tree {
  node_id root = none;
  node_id last = none;  // the last node in in-order, none for an empty tree
  block_pool<node> nodes;
  value_index index;
  mutable level_profile levels;
  deletion_rule rule = deletion_rule::left_rightmost;
  // Only under the successor rule: a node can move up above nodes that hold its own value,
  // which then stand in its right subtree, so the node a descent meets first holding a value
  // need not be the value's last in in-order. The entry of a value (at its bits taken as
  // unsigned) names that node where it is not the last one; none, or no entry at all, where it
  // is.
  std::vector<node_id> topmost;

  node& at(node_id n) { return nodes[n]; }
  const node& at(node_id n) const { return nodes[n]; }
};
