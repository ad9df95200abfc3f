// The operation that draws the tree on the graphics screen ("paint").
#pragma once

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Draws the tree, waits for Enter, closes graphics; "ok" afterwards in script mode. An empty
// tree is reported ("Derevo pustoe" with a pause in menu mode, "error" in script mode) without
// starting graphics.
void paint_tree(const search_tree& tree_root, bool interactive, text_file& result_file);
