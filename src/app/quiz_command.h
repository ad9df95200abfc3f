// `bstbench --quiz [--seed N] [--values K] [--deletions D] [--answers]`: an exercise, or its
// answers, on standard output.
#pragma once

#include <span>

// Writes the exercise that `options` name (the arguments after --quiz) as a script, or with
// --answers the answer file that marks it all right. Returns the exit status: 0, or 2 for
// options that are wrong (with a message on standard error).
int make_quiz_command(std::span<char* const> options);
