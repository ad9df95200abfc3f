// The picture of the whole tree on the graphics screen, as paint shows it.
#pragma once

#include "picture/emphasis.h"
#include "tree/search_tree.h"

// Starts graphics and draws `tree` (never empty) in the picture area; the picture stays until
// graphics is closed. Whether graphics started is not asked: the first drawing operation
// stops the program with the graphics error when it did not.
void draw_tree_picture(const search_tree& tree);

// Draws `tree` (never empty) on the open graphics in the layout BSTBENCH_LAYOUT chooses: in the
// picture area of the standard screen, or tidy, in a drawing of the size it needs (scaled down
// to the limit, with a note once per run), when a destination shows the drawing as drawn.
// With `emphasis`, as a step frame shows it.
void draw_tree_in_layout(const search_tree& tree, const picture_emphasis* emphasis);
