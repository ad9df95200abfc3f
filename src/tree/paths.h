// Read-only descents and walks that tell where an operation goes in the tree: the nodes an
// insertion or a search passes, the node a deletion removes and the one that takes its place,
// the order of the walks, the deepest path and the nodes of a level. They read the real nodes
// (the operations themselves answer through the value index), so they cost a descent or a walk
// and are made only when each step of a run is to be shown.
#pragma once

#include <cstdint>
#include <vector>

#include "tree/deletion.h"
#include "tree/search_tree.h"

// Where a descent ends: at a node holding the value, or at an empty link.
struct descent {
  std::vector<node_id> compared;  // the nodes compared, root first; empty for an empty tree
  bool found = false;             // the last node compared holds the value
  bool goes_right = false;        // not found: the empty link is the right one of the last node
};

// The descent of a search for `value`: greater goes right, less goes left, equal is found.
// The node found, and the place where it stops, are those of the left-then-right passes of
// find and del.
descent search_descent(const search_tree& tree, std::int16_t value);

// The descent of an insertion of `value` to the free link it takes: greater goes right, less or
// equal goes left; it never finds.
descent insertion_descent(const search_tree& tree, std::int16_t value);

// The node that an insertion along `before` (made on the tree before the add) attached.
node_id inserted_node(const search_tree& tree, const descent& before);

// What a deletion of a value does, worked out before it runs.
struct deletion_plan {
  descent searched;                   // the descent to the node removed, or the failed search
  node_id removed = none;             // none when no node holds the value
  node_id replacement = none;         // the node that takes its place; none for a leaf
  kind_tag kind = kind_tag::unset;    // how the replacement was chosen, by the tree's rule
  node_id replacement_parent = none;  // kinds right, leftmost: the node whose link led to it
  std::vector<node_id> moving_up;     // the nodes below the replacement, which move up a level
};

// Asks the deletion's own choice of node and replacement for `value`; reads the tree only.
deletion_plan plan_deletion(const search_tree& tree, std::int16_t value);

// The nodes of `subtree` in pre-order ("KLP": node, left subtree, right subtree).
std::vector<node_id> preorder_nodes(const search_tree& tree, node_id subtree);
// The nodes of the tree in in-order ("LKP": left subtree, node, right subtree).
std::vector<node_id> inorder_nodes(const search_tree& tree);

// The path from the root to the leftmost of the deepest nodes; empty for an empty tree.
std::vector<node_id> leftmost_deepest_path(const search_tree& tree);

// The nodes on `level` (the root's is 0), left to right; none for a negative level.
std::vector<node_id> nodes_on_level(const search_tree& tree, std::int64_t level);
