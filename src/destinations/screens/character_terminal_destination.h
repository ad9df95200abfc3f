// The character picture on the terminal: the drawing's values as text and its lines and
// outlines in braille dots (ASCII strokes where the character set is not UTF-8), sized to the
// terminal and drawn again when the terminal's size changes during the pause.
#pragma once

#include <memory>

#include "graphics/picture_destination.h"

// Switches console output, which must be a terminal, to its alternate screen.
std::unique_ptr<picture_destination> open_character_terminal_destination();
