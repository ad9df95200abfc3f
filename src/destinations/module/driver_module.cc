// The entry point of a driver module, and the console and end calls of its driver, which go
// back to the program's own: a module keeps no console or end hooks of its own.
#include "destinations/module/driver_module.h"

#include <cassert>

#include "runtime/console.h"
#include "runtime/stops.h"

namespace {

// The program's services, given at load time.
const driver_host* host = nullptr;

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

const driver_factories* bstbench_drivers_v5(const driver_host* program) {
  host = program;
  return &module_drivers;
}
