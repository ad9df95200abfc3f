// The picture of the whole tree on the graphics screen, as paint shows it.
#pragma once

#include "tree/search_tree.h"

// Starts graphics and draws `tree` (never empty) in the picture area; the picture stays until
// graphics is closed. Whether graphics started is not asked: the first drawing operation
// stops the program with the graphics error when it did not.
void draw_tree_picture(const search_tree& tree);
