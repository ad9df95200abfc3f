// The outline of the tree (tree_outline.h) written to a text file: CR LF line ends, box-drawing
// lines in UTF-8 (ASCII where the character set is not UTF-8), folded at COLUMNS cells when
// it is set to a whole number from 1 to 1000, else at 80.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Creates the file at `path` anew (so a path that cannot be written stops graphics from
// starting); the outline goes into it when the drawing is finished. Null when the file cannot
// be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_outline_file_destination(const std::string& path);
