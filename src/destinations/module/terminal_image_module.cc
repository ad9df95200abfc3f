// The driver of the module bstbench-terminal-image.so: the terminal's images (libchafa).
#include "destinations/module/driver_module.h"
#include "destinations/module/terminal_image_destination.h"

const driver_factories module_drivers = {
    .open_window = nullptr,
    .open_terminal = &open_terminal_image_destination,
    .open_png = nullptr,
    .open_gif = nullptr,
};
