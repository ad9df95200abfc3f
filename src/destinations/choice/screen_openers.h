// The screens as the rows of the destination table open them: each shows the picture on the
// console's own terminal, so each opens only where standard output is one, and says so on
// standard error where it is not.
#pragma once

#include <memory>

#include "graphics/picture_destination.h"

// The automatic choice: a window when a display is named and the window opens, else the
// terminal when standard output is one; else none, with a note that names the file
// destinations that draw without either.
std::unique_ptr<picture_destination> open_automatically();

// The picture on the terminal's alternate screen: an image where the terminal shows one, else
// the character picture.
std::unique_ptr<picture_destination> open_in_terminal();

// The character picture on the terminal's alternate screen.
std::unique_ptr<picture_destination> open_character_picture();

// The outline of the tree on the terminal's alternate screen, scrolled during the pause.
std::unique_ptr<picture_destination> open_outline_on_screen();
