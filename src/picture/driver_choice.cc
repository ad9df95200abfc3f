/*
 * Picks a graphics driver from a setting string and opens it, giving null when no picture is
 * wanted or the choice cannot be met. Exact words and prefixes followed by a path are tried in
 * turn; an empty setting or "auto" decides from the environment and from whether standard output
 * is a terminal. Refusals made here are told on standard error, apart from the program's own
 * output.
 */
#include "picture/driver_choice.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture/character_terminal_driver.h"
#include "picture/driver_loader.h"
#include "picture/log_driver.h"
#include "picture/text_file_driver.h"
#include "runtime/console.h"

namespace {

bool display_named() {
  // A variable that is set but empty counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<graphics_driver> open_automatically() {
  if (display_named()) {
    // A window driver that does not load is not the end: control falls through to the terminal
    // test.
    if (auto driver = load_window_driver()) return driver;
  }
  if (console_output_is_terminal()) return load_terminal_driver();
  std::fprintf(stderr,
               "bstbench: graphics: no display and standard output is not a terminal; "
               "BSTBENCH_GRAPHICS=png:PATH or log:PATH draws without them\r\n");
  return nullptr;
}

std::unique_ptr<graphics_driver> open_in_terminal() {
  if (console_output_is_terminal()) return load_terminal_driver();
  std::fprintf(stderr, "bstbench: graphics in the terminal: standard output is not a terminal\r\n");
  return nullptr;
}

std::unique_ptr<graphics_driver> open_character_picture() {
  if (console_output_is_terminal()) return open_character_terminal_driver();
  std::fprintf(stderr, "bstbench: graphics as text: standard output is not a terminal\r\n");
  return nullptr;
}

// The rest of `setting` after `prefix`, when it starts with it.
bool strip_prefix(std::string_view setting, std::string_view prefix, std::string& rest) {
  // substr clamps its length, so a setting shorter than the prefix simply compares unequal, and
  // rest keeps its old value.
  if (setting.substr(0, prefix.size()) != prefix) return false;
  // "png:out.png" leaves "out.png"; "png:" alone leaves an empty path, which is still passed on.
  rest = setting.substr(prefix.size());
  return true;
}

}  // namespace

std::unique_ptr<graphics_driver> open_chosen_driver(std::string_view setting) {
  std::string path;
  if (setting.empty() || setting == "auto") return open_automatically();
  if (setting == "none") return nullptr;
  if (setting == "window") return load_window_driver();
  if (setting == "terminal") return open_in_terminal();
  if (strip_prefix(setting, "log:", path)) return open_log_driver(path);
  if (strip_prefix(setting, "png:", path)) return load_png_driver(path);
  if (setting == "text") return open_character_picture();
  if (strip_prefix(setting, "text:", path)) return open_text_file_driver(path);
  // A string_view need not end in a zero byte, so its length goes along as the precision, which
  // printf takes as an int.
  std::fprintf(stderr, "bstbench: BSTBENCH_GRAPHICS=%.*s is not understood; graphics is off\r\n",
               static_cast<int>(setting.size()), setting.data());
  return nullptr;
}
