// The outline of the tree (tree_outline.h) on the terminal's alternate screen during the
// pause, folded at the terminal's width; when it is taller than the terminal, Up, Down, Page
// Up, Page Down, Home and End scroll it, and the dimmed bottom row says which lines show.
#pragma once

#include <memory>

#include "graphics/picture_destination.h"

// Switches console output, which must be a terminal, to its alternate screen.
std::unique_ptr<picture_destination> open_outline_screen_destination();
