// `bstbench --workbench PATH.html`: writes the workbench page, one HTML file that runs the
// program's own tree, script mode, step frames and exercises in a browser, offline.
#pragma once

#include <span>

// Writes the page that this build carries to the file named in `arguments`. Returns the exit
// status: 0 when it is written, 2 when the arguments are not one path, the file cannot be
// written, or this build carries no page (with a message on standard error).
int write_workbench_page(std::span<char* const> arguments);
