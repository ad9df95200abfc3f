// The boundary between the program and its driver modules, one for each outside library:
// bstbench-window.so (SDL2), bstbench-terminal-image.so (libchafa), bstbench-png.so (libpng)
// and bstbench-gif.so (giflib). The program loads a module only when its driver is asked for,
// so runs that never draw start without those libraries, and each driver needs its own alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "graphics/picture_destination.h"

// What the module takes from the program: the console it shares with the menus, and the
// program's ends, at which a file that spans the whole run is completed.
struct driver_host {
  // Writes `text` at the console's cursor.
  void (*write)(std::string_view text);
  // Hands what the console holds to the screen.
  void (*flush)();
  // Has `hook` run at every end of the program, in the one place the program keeps for the
  // module: one hook in all, registered again as often as the module likes.
  void (*at_end)(void (*hook)());
};

// The drivers a module opens: each module fills the one entry of its own driver, and leaves
// the others null.
struct driver_factories {
  // Opens the window driver.
  std::unique_ptr<picture_destination> (*open_window)();
  // Opens the terminal's image driver; null, with nothing written, where the terminal shows
  // no images.
  std::unique_ptr<picture_destination> (*open_terminal)();
  // Opens the PNG driver for the image file `path`.
  std::unique_ptr<picture_destination> (*open_png)(const std::string& path);
  // Opens the GIF driver, whose animation goes to `path`.
  std::unique_ptr<picture_destination> (*open_gif)(const std::string& path);
};

// A module's one entry point: takes the program's services, which must outlive the module,
// and gives the module's drivers. Its name carries the version of the two tables above, so a
// module built for another layout is not found rather than called wrongly.
extern "C" __attribute__((visibility("default"))) const driver_factories* bstbench_drivers_v5(
    const driver_host* program);
// The entry point's name as the loader looks it up.
inline constexpr char driver_module_entry_name[] = "bstbench_drivers_v5";

// The table of a module's drivers, defined by the module's own file (png_module.cc, say): the
// one thing in which the modules differ besides their driver.
extern const driver_factories module_drivers;

// What the build knows of one driver's module (built_modules.h, written by CMake).
struct module_build {
  // Whether the driver's library was found, so that the module was built.
  bool built;
  // The driver's name in BSTBENCH_GRAPHICS.
  const char* driver;
  // The module's file name.
  const char* file;
  // The shared object of the driver's library, as the system loader names it ("libpng16.so.16").
  const char* library;
  // The Debian package that brings that library on the system the program was built on;
  // empty when the build could not tell.
  const char* package;
};
