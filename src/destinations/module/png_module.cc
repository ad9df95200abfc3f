// The driver of the module bstbench-png.so: PNG (libpng).
#include "destinations/module/driver_module.h"
#include "destinations/module/png_destination.h"

const driver_factories module_drivers = {
    .open_window = nullptr,
    .open_terminal = nullptr,
    .open_png = &open_png_destination,
    .open_gif = nullptr,
};
