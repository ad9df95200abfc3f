// The window driver: a 640 by 480 window on the display showing the graphics screen.
#pragma once

#include <memory>

#include "graphics/picture_destination.h"

// Opens the window; null when there is no display (a note goes to standard error).
std::unique_ptr<picture_destination> open_window_destination();
