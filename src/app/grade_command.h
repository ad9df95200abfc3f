// `bstbench --grade SCRIPT ANSWERS`: marks a student's answers against what script mode
// writes for SCRIPT, one verdict line per command.
#pragma once

#include <span>

// Runs the script named first in `arguments` as script mode does (paint draws nothing and
// waits for nothing), compares each result line with the next answer of the answer file named
// second, and writes a verdict line per command and then "R of N right". Returns the exit
// status: 0 when every answer is right, 1 when one is not, 2 when a file cannot be read or the
// arguments are not two files (with a message on standard error). Writes no file.
int grade_answers(std::span<char* const> arguments);
