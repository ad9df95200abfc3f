// `bstbench --grade-class ANSWERS... [--csv PATH]`: marks the answer sheets of a class, each
// against the exercise its first line names, made again from those options.
#pragma once

#include <span>

// Marks every sheet that `arguments` name (files, or folders of them) and writes one line per
// sheet and then a summary; with --csv PATH a table of the marks as well. Returns the exit
// status: 0 when every answer of every sheet is right, 1 when one is not or a sheet cannot be
// marked, 2 when no sheet could be marked or the arguments are wrong (with a message on
// standard error).
int grade_class(std::span<char* const> arguments);
