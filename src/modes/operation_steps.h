// The step frames of the commands (BSTBENCH_FRAMES=steps): after every command but paint a
// frame for the destinations that write files, showing what the command did, its caption the
// command's script line with its result and one sentence. A deletion that removes a node shows
// a frame before it as well. The operations, their reports and their pauses are untouched.
#pragma once

#include <cstdint>

#include "modes/operations/operation_table.h"
#include "tree/paths.h"
#include "tree/search_tree.h"

// What a command's frames need to know from before it runs.
struct steps_before {
  tree_operation_kind kind = tree_operation_kind::clear;
  std::int16_t number = 0;
  descent insertion;        // add: the descent to the free link the new node takes
  deletion_plan deletion;   // del: the deletion's choice
  bool worked_out = false;  // the descents above were made: the command's frames are drawn
  std::uint64_t nodes = 0;  // the tree's nodes before the command
};

// Reads what the command of `kind` (an operation's, not paint's) will need before it runs, on the
// tree as it still is; for a deletion that will remove a node, draws the frame before it too.
steps_before prepare_steps(tree_operation_kind kind, const search_tree& tree, std::int16_t number);

// Draws the command's frame after it ran, once its script line is in the caption.
void show_steps_after(const steps_before& before, const search_tree& tree);
