// The step frames of each command: what the frame emphasises and what its sentence says,
// worked out from the read-only descents and walks of tree/paths.h. Each draws only when
// step frames are wanted (frame_choice.h); the callers ask that first, so that a run without
// them makes no descent.
#pragma once

#include <cstdint>

#include "picture/step_sentences.h"
#include "tree/paths.h"
#include "tree/search_tree.h"

// After an add: the path from the root to the new node, and the new node. `before` is the
// insertion's descent made on the tree before the add.
void show_add_step(const search_tree& tree_root, std::int16_t value, const descent& before);

// After a find: the nodes compared, in order, and the node found or the empty link.
void show_find_step(const search_tree& tree_root, std::int16_t value);

// Before a deletion, with `plan` made on the tree as it still is: the path to the node
// removed, that node, its replacement and the nodes that move up; when no node holds the value
// the path searched and the empty link (the only frame of that deletion).
void show_deletion_step(const search_tree& tree_root, std::int16_t value,
                        const deletion_plan& plan);

// After a deletion that removed a node: the replacement in its new place and the nodes that
// moved up.
void show_deleted_step(const search_tree& tree_root, std::int16_t value, const deletion_plan& plan);

// After LKP or KLP: each node's place in the visiting order beside it.
void show_walk_step(const search_tree& tree_root, walk_order order);

// After deep: the path to the leftmost deepest node.
void show_depth_step(const search_tree& tree_root);

// After level: the nodes on `level`.
void show_level_step(const search_tree& tree_root, std::int16_t level);

// After clear: the empty picture.
void show_clear_step(const search_tree& tree_root);
