// Removing one node that holds a value; its place is taken as the tree's deletion rule says
// (tree/deletion_rule.h), by a node that moves there whole (no value is copied).
#pragma once

#include <cstdint>

#include "tree/search.h"
#include "tree/search_tree.h"

// How the replacement of a removed node was chosen.
enum class kind_tag {
  unset,
  right_clear,  // the left child, which has no right child
  right,        // the rightmost node of the left subtree, below `replacement_parent`
  left,         // the right child, the node having no left child
  // Only under the textbook rules:
  left_child,  // the left child, the node having no right child; it moves up whole
  left_clear,  // two children: the right child, which has no left child
  leftmost,    // two children: the leftmost node of the right subtree, below `replacement_parent`
};

// The node that takes the place of `removed` (may be none) under the tree's rule, or none when
// it has no child. `replacement_parent` is set for the kinds "right" and "leftmost" only;
// `kind` only when a node is returned.
node_id pick_replacement(const search_tree& tree, node_id removed, node_id& replacement_parent,
                         kind_tag& kind);

// The node a descent from the root (never none) meets first holding `value`, or none: the one
// a deletion removes. `parent` and `direction` as for locate_with_parent.
node_id locate_for_deletion(const search_tree& tree, std::int16_t value, node_id& parent,
                            direction_tag& direction);

// Removes the node that a descent meets first holding `value`; false when no node holds it
// (an empty tree included), and the tree is left as it was.
bool remove_value(search_tree& tree, std::int16_t value);
