// The SVG driver: the drawing as a vector picture, one element per ellipse, line and text,
// built from the operations as they are drawn.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Creates the picture file at `path` (so a path that cannot be written stops graphics from
// starting); the drawing goes into it as it is made and the file is complete when the drawing
// is finished. Null when the file cannot be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_svg_destination(const std::string& path);
