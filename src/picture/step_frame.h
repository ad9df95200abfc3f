// One step frame: the picture of the tree after (or, for a deletion, also before) a command,
// with what the command did emphasised and its sentence in the caption, handed to the
// destinations that write files. No pause follows; screens never see it.
#pragma once

#include <string>

#include "picture/emphasis.h"
#include "tree/search_tree.h"

// Draws `tree_root` (an empty tree gives the empty picture) on the layout of a paint with
// `emphasis`, adds `sentence` to the caption of the frame and finishes the frame for the file
// destinations. Nothing happens when BSTBENCH_GRAPHICS names no file destination or none can
// start; the caption then waits for the next frame.
void draw_step_frame(const search_tree& tree_root, const picture_emphasis& emphasis,
                     const std::string& sentence);
