// Looking a value up: whether the tree holds it, and the node that deletion removes.
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Which node_id of its parent leads to a located node; `empty` when it is the root.
enum class direction_tag { empty, left, right };

// Reports whether some node holds `value`: "ok" or "no" in script mode, a message and a pause
// in menu mode.
void find_value(const search_tree& tree_root, bool interactive, std::int16_t value,
                text_file& result_file);

// The node that a descent from the root (never none) meets first holding `value`, or none.
// When found below the root, `parent` and `direction` tell where it hangs; they are left
// alone when the root holds the value and when nothing is found.
node_id locate_with_parent(const search_tree& tree_root, std::int16_t value, node_id& parent,
                           direction_tag& direction);
