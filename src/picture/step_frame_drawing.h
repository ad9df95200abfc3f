// One step frame: the picture of the tree after (or, for a deletion, also before) a command,
// with what the command did emphasised, handed to the destinations that write files. No pause
// follows; screens never see it.
#pragma once

#include "picture/emphasis.h"
#include "tree/search_tree.h"

#include <cstdint>

// False once a step frame of this run could not start, or the run's bound on step frames (see
// frame_budget.h) is reached: no later one is drawn, so what a frame would show need not be
// worked out.
bool step_frames_possible();

// Starts graphics for a step frame of a tree of `nodes` nodes with the file destinations of
// BSTBENCH_GRAPHICS only. False when it names none, they cannot start or none takes frames
// any more: then there is no frame, nothing is to be drawn, and no later step frame of the run
// is tried (a paint still starts graphics as always). False too past the run's bound: the
// frame is counted as left out, and the end of the run says how many were.
bool start_step_frame(std::uint64_t nodes);

// A step frame that was not worked out because the bound was reached (the frame before a
// deletion) is counted as left out; nothing when the frames stopped for another reason.
void leave_out_step_frame();

// Draws `tree` (an empty tree gives the empty picture) on the layout of a paint with
// `emphasis`, finishes the frame and closes graphics. Only after start_step_frame said true;
// the caption set in between goes with the frame.
// `ahead` marks a frame that shows what the command is about to do (before a deletion).
void draw_step_frame(const search_tree& tree, const picture_emphasis& emphasis, bool ahead = false);
