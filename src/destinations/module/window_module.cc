// The driver of the module bstbench-window.so: the window (SDL2).
#include "destinations/module/driver_module.h"
#include "destinations/module/window_destination.h"

const driver_factories module_drivers = {
    .open_window = &open_window_destination,
    .open_terminal = nullptr,
    .open_png = nullptr,
    .open_gif = nullptr,
};
