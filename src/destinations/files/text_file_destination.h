// The character picture written to a text file: UTF-8 (ASCII only where the character set is
// not UTF-8), CR LF line ends, COLUMNS by LINES cells when both are set, else 80 by 24.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Creates the file at `path` anew (so a path that cannot be written stops graphics from
// starting); the picture goes into it when the drawing is finished. Null when the file cannot
// be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_text_file_destination(const std::string& path);
