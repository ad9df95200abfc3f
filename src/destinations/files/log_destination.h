// The log driver: a screen that no one sees, and a file with one line per operation.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Opens the log at `path`: created anew at the first start of graphics in a run, appended to
// by later ones. Null when the file cannot be opened (a note goes to standard error).
std::unique_ptr<picture_destination> open_log_destination(const std::string& path);
