// The entry point of the graphics driver module, and the console and end calls of its drivers,
// which go back to the program's own: the module keeps no console or end hooks of its own.
#include "destinations/module/driver_module.h"

#include <cassert>

#include "destinations/module/gif_destination.h"
#include "destinations/module/png_destination.h"
#include "destinations/module/terminal_image_destination.h"
#include "destinations/module/window_destination.h"
#include "runtime/console.h"
#include "runtime/stops.h"

namespace {

// The program's services, given at load time.
const driver_host* host = nullptr;

constexpr driver_factories factories = {
#if BSTBENCH_HAVE_WINDOW
    &open_window_destination,
#else
    nullptr,
#endif
#if BSTBENCH_HAVE_TERMINAL
    &open_terminal_image_destination,
#else
    nullptr,
#endif
#if BSTBENCH_HAVE_PNG
    &open_png_destination,
#else
    nullptr,
#endif
#if BSTBENCH_HAVE_GIF
    &open_gif_destination,
#else
    nullptr,
#endif
};

}  // namespace

void console_write(std::string_view text) {
  host->write(text);
}

void console_flush() {
  host->flush();
}

void add_end_hook([[maybe_unused]] end_hook_slot slot, void (*hook)()) {
  assert(slot == end_hook_slot::driver_module);  // the one slot the program keeps for the module
  host->at_end(hook);
}

const driver_factories* bstbench_drivers_v4(const driver_host* program) {
  host = program;
  return &factories;
}
