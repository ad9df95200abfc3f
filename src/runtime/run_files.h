// The run's own files: the script and the result file, as script mode opened them. Another
// writer (a picture destination) asks here before it creates a file, so that it never empties
// or mixes itself into one of them, whatever name or link leads to it.
#pragma once

#include <string>

// Records the file open on `fd` as one of the run's own, called `role` in messages ("the
// script"). Only regular files are recorded: a terminal or a pipe is no file to destroy.
void register_run_file(int fd, const std::string& role);

// The role of the run's own file that `path` names (the same file, through links too), or
// null when it names none of them (or nothing yet).
const std::string* run_file_named_by(const std::string& path);
