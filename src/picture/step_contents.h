// The step frames of each command: what the frame emphasises and what its sentence says,
// worked out from the read-only descents and walks of tree/paths.h, on the tree as the frame
// shows it. Asked for only when a step frame is drawn, so that a run without them makes no
// descent.
#pragma once

#include <cstdint>
#include <string>

#include "picture/emphasis.h"
#include "picture/step_sentences.h"
#include "tree/paths.h"
#include "tree/search_tree.h"

// What one step frame shows: the emphasis of its picture and the sentence of its caption.
struct step_picture {
  picture_emphasis emphasis;
  std::string sentence;
};

// After an add: the path from the root to the new node, and the new node. `before` is the
// insertion's descent made on the tree before the add.
step_picture add_step(const search_tree& tree, std::int16_t value, const descent& before);

// After a find: the nodes compared, in order, and the node found or the empty link.
step_picture find_step(const search_tree& tree, std::int16_t value);

// Before a deletion, with `plan` made on the tree as it still is: the path to the node
// removed, that node, its replacement and the nodes that move up; when no node holds the value
// the path searched and the empty link (the only frame of that deletion).
step_picture deletion_step(const search_tree& tree, std::int16_t value, const deletion_plan& plan);

// After a deletion that removed a node: the replacement in its new place and the nodes that
// moved up.
step_picture deleted_step(const search_tree& tree, std::int16_t value, const deletion_plan& plan);

// After LKP or KLP: each node's place in the visiting order beside it.
step_picture walk_step(const search_tree& tree, walk_order order);

// After deep: the path to the leftmost deepest node.
step_picture depth_step(const search_tree& tree);

// After level: the nodes on `level`.
step_picture level_step(const search_tree& tree, std::int16_t level);

// After clear: the empty picture.
step_picture clear_step();
