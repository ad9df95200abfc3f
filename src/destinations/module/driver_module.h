// The boundary between the program and its graphics driver module, bstbench-drivers.so, which
// holds the drivers that need the window, terminal, image and animation libraries. The program
// loads it only when one of those drivers is asked for, so runs that never draw start without them.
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

// The drivers the module opens; a null entry is a driver whose library was not found when the
// module was built.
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

// The module's one entry point: takes the program's services, which must outlive the module,
// and gives the module's drivers. Its name carries the version of the two tables above, so a
// module built for another layout is not found rather than called wrongly.
extern "C" __attribute__((visibility("default"))) const driver_factories* bstbench_drivers_v4(
    const driver_host* program);
// The entry point's name as the loader looks it up.
inline constexpr char driver_module_entry_name[] = "bstbench_drivers_v4";
// The file name of the module.
inline constexpr char driver_module_file[] = "bstbench-drivers.so";
