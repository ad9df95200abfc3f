// `bstbench --check SCRIPT...`: the script checker on the command line.
#pragma once

#include <span>

// Checks each script named in `paths` and writes one line per finding to standard output.
// Returns the exit status: 0 when no script has a finding, 1 when one has, 2 when a script
// cannot be read or no script is named (with a message on standard error).
int check_scripts(std::span<char* const> paths);
