// The terminal driver: the graphics screen shown on the terminal's alternate screen, as an
// image where the terminal takes one and in character cells where it does not.
#pragma once

#include <memory>

#include "picture/graphics_driver.h"

// Switches console output, which must be a terminal, to its alternate screen.
std::unique_ptr<graphics_driver> open_terminal_driver();
