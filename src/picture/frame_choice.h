// Which frames a run draws, as BSTBENCH_FRAMES chooses: "paints" (the default) draws a frame at
// each paint only; "steps" also draws one for the destinations that write files after every
// other command that runs, showing what the command did.
#pragma once

// True when BSTBENCH_FRAMES is "steps". Read once per run; a value that is neither "steps" nor
// "paints" (nor empty) is noted on standard error once and counts as "paints".
bool step_frames_wanted();
