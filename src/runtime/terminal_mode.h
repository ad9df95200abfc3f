// Raw keyboard mode for the console's own line editor, and its guaranteed undoing.
#pragma once

// Switches standard input, a terminal, to raw mode (no echo, no line discipline, no signal keys).
void enter_raw_mode();
// Puts back the settings that were in force before raw mode; harmless when not in raw mode.
void leave_raw_mode();
// True while raw mode is in force.
bool in_raw_mode();
