// The PNG driver: the finished screen written as an image file when the drawing is finished.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Creates the image file at `path` (so a path that cannot be written stops graphics from
// starting); the picture goes into it when the drawing is finished, before the pause. Null when the
// file cannot be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_png_destination(const std::string& path);
