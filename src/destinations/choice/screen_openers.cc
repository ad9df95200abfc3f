/*
 * Chooses a driver by what the process can draw on: the automatic choice tries a display first and
 * the console second, while the other openers test only the console. The functions share no state,
 * and each hands the driver it opened to its caller.
 */
#include "destinations/choice/screen_openers.h"

#include <cstdlib>

#include "destinations/choice/module_loader.h"
#include "destinations/screens/character_terminal_destination.h"
#include "destinations/screens/outline_screen_destination.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

// An empty value counts as unset, so an empty DISPLAY still lets WAYLAND_DISPLAY decide.
bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<picture_destination> open_automatically() {
  if (display_named()) {
    // A named display may still give no window; null then falls through to the terminal test.
    if (auto driver = load_window_destination()) return driver;
  }
  if (console_output_is_terminal()) return load_terminal_destination();
  tell(
      "graphics: no display and standard output is not a terminal; "
      "BSTBENCH_GRAPHICS=png:PATH or log:PATH draws without them");
  return nullptr;
}

std::unique_ptr<picture_destination> open_in_terminal() {
  if (console_output_is_terminal()) return load_terminal_destination();
  tell("graphics in the terminal: standard output is not a terminal");
  return nullptr;
}

std::unique_ptr<picture_destination> open_character_picture() {
  // Bypasses the module loader, so the characters are drawn even where load_terminal_destination
  // would show an image.
  if (console_output_is_terminal()) return open_character_terminal_destination();
  tell("graphics as text: standard output is not a terminal");
  return nullptr;
}

std::unique_ptr<picture_destination> open_outline_on_screen() {
  if (console_output_is_terminal()) return open_outline_screen_destination();
  tell("graphics as an outline: standard output is not a terminal");
  return nullptr;
}
