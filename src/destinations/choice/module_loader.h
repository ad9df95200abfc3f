// The drivers that live in the graphics driver module: each call loads the module the first
// time one is asked for. When the module is not found, a note on standard error names the
// places it was looked for; a module that cannot be loaded, or that was built without the
// driver's library, means the driver is not part of this build, and the note says so. Either
// way graphics does not start. The terminal driver is the exception: without the module it
// draws the character picture, which is part of the program itself.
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
