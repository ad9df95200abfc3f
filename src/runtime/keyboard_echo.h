// Where the line editor's echo goes: the terminal that the keys come from.
#pragma once

#include <string_view>

// Shows `echo` on the keyboard's terminal (standard input). When standard output is that
// terminal, the echo goes through the console and keeps its place among the console's output;
// otherwise straight to the terminal, so that standard output redirected to a file or pipe
// gets none of it, and a failure to show it is no failure of the program's output.
void write_keyboard_echo(std::string_view echo);
