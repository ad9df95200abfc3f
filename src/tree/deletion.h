// Removing one node that holds a value; its place is taken by its in-order predecessor or by
// its right child, which moves there whole (no value is copied).
#pragma once

#include <cstdint>

#include "tree/search_tree.h"

// How the replacement of a removed node was chosen.
enum class kind_tag {
  unset,
  right_clear,  // the left child, which has no right child
  right,        // the rightmost node of the left subtree, below `replacement_parent`
  left,         // the right child, the node having no left child
};

// The node that takes the place of `removed` (may be none), or none when it has no child.
// `replacement_parent` is set for the kind "right" only; `kind` only when a node is returned.
node_id pick_replacement(const search_tree& tree, node_id removed, node_id& replacement_parent,
                         kind_tag& kind);

// Removes the node that a descent meets first holding `value`; false when no node holds it
// (an empty tree included), and the tree is left as it was.
bool remove_value(search_tree& tree, std::int16_t value);
