// The drivers that live in driver modules, one module for each outside library: each call
// loads the driver's own module the first time the driver is asked for. When a driver cannot
// draw, a note on standard error says why: a driver built without its library is not part of
// this build; a module that is not found names the places it was looked for; a module whose
// library is missing names the Debian package that brings it; a module that cannot be loaded
// for another reason gives the system loader's reason. Either way graphics does not start.
// The terminal driver is the exception: without its module it draws the character picture,
// which is part of the program itself.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Opens the window driver; null when there is no display or the driver is not built.
std::unique_ptr<picture_destination> load_window_destination();
// Opens the terminal driver on console output, which must be a terminal: an image where the
// terminal shows images and the module is there, else the character picture.
std::unique_ptr<picture_destination> load_terminal_destination();
// Opens the PNG driver for the image file `path`; null when the file cannot be created or the
// driver is not built.
std::unique_ptr<picture_destination> load_png_destination(const std::string& path);
// Opens the GIF driver, whose animation of the run goes to `path`; null when the file cannot
// be created or the driver is not built.
std::unique_ptr<picture_destination> load_gif_destination(const std::string& path);
