// The log driver: a screen that no one sees, and a file with one line per operation.
#pragma once

#include <memory>
#include <string>

#include "graphics/graphics_driver.h"

// Opens the log at `path`: created anew at the first start of graphics in a run, appended to
// by later ones. Null when the file cannot be opened (a note goes to standard error).
std::unique_ptr<graphics_driver> open_log_driver(const std::string& path);
