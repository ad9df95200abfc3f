// Which layout the pictures of a run take, as BSTBENCH_LAYOUT chooses: "screen" (the default),
// the drawing on the 640 by 480 screen, or "tidy", a tidy tree in a drawing of its own size in
// which every value reads whole.
#pragma once

enum class picture_layout { screen, tidy };

// The layout of this run's pictures. Read once per run; a value that is neither "screen" nor
// "tidy" (nor empty) is noted on standard error once and counts as "screen".
picture_layout chosen_layout();
