// The terminal's image driver: the graphics screen shown on the terminal's alternate screen as
// a kitty, sixel or iTerm image. Terminals that show no images get the character picture.
#pragma once

#include <memory>

#include "graphics/picture_destination.h"

// Switches console output, which must be a terminal, to its alternate screen when the terminal
// shows images; null, with nothing written, when it does not.
std::unique_ptr<picture_destination> open_terminal_image_destination();
