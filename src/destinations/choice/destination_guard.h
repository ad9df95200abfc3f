// The guard that every picture destination goes through once its file name is final (its
// number filled in): a picture written over the script or the result file would destroy the
// one or mix itself into the other.
#pragma once

#include <string>
#include <string_view>

// True when the file `path` may take the picture of BSTBENCH_GRAPHICS=`setting`. False, with a
// note on standard error, when it is the script or the result file of the run (the same file
// under any name or link), or a pipe that the run reads itself: graphics then does not start,
// as for any destination that cannot.
bool destination_allowed(std::string_view setting, const std::string& path);
