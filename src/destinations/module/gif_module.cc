// The driver of the module bstbench-gif.so: GIF (giflib).
#include "destinations/module/driver_module.h"
#include "destinations/module/gif_destination.h"

const driver_factories module_drivers = {
    .open_window = nullptr,
    .open_terminal = nullptr,
    .open_png = nullptr,
    .open_gif = &open_gif_destination,
};
