// Drawing a subtree of the search tree with the graphics facility.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/emphasis.h"
#include "picture/screen_legibility.h"
#include "picture/tidy_drawing.h"
#include "picture/tree_layout.h"
#include "tree/search_tree.h"

// Draws `subtree` (never none) inside `area`: each node as the outline of an ellipse with its
// value written from the centre, in pre-order, each edge drawn by the child from its parent's
// bottom point just before the child's ellipse, and the current point moved back to a node's
// bottom point after each of its children. `sizes` holds the node count of every subtree,
// `tree_height` the levels of the whole tree, `depth` is 1 for the whole tree's root. The
// nodes wait on an explicit stack, so a tree of any depth needs no more of the call stack.
// When the driver wants it, the tree drawn is described to graphics as well, node by node.
// With `emphasis` (a step frame) each edge and node is drawn in its colour there, with its
// label beside it and the empty link shown; without it (a paint) everything is drawn in
// colour 15, by exactly the operations above.
// With `tidy` (the tidy layout of the whole tree) each node goes where it says instead of
// where `area` and `sizes` put it, its value centred in its ellipse; the operations are the
// same, in the same order. With `values`, the box of each value written is added to it.
void draw_subtree(const search_tree& tree, node_id subtree, const span& area,
                  const std::vector<std::uint64_t>& sizes, std::int64_t tree_height,
                  std::int64_t depth, const picture_emphasis* emphasis = nullptr,
                  const tidy_drawing* tidy = nullptr, std::vector<value_box>* values = nullptr);
