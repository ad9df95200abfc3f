// Looking a value up: whether the tree holds it, and the node that deletion removes.
#pragma once

#include <cstdint>

#include "tree/search_tree.h"

// Which node_id of its parent leads to a located node; `empty` when it is the root.
enum class direction_tag { empty, left, right };

// Whether some node holds `value`. The order of the tree means a descent finds a value exactly
// when some node holds it, so the index answers without one.
inline bool holds_value(const search_tree& tree, std::int16_t value) {
  return tree.root != none && tree.index.contains(value);
}

// The node that a descent from the root (never none) meets first holding `value`, or none.
// When found below the root, `parent` and `direction` tell where it hangs; they are left
// alone when the root holds the value and when nothing is found.
node_id locate_with_parent(const search_tree& tree, std::int16_t value, node_id& parent,
                           direction_tag& direction);
