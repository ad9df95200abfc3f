#include "destinations/choice/destination_choice.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "destinations/choice/destination_group.h"
#include "destinations/choice/destination_guard.h"
#include "destinations/choice/destination_list.h"
#include "destinations/choice/module_loader.h"
#include "destinations/choice/numbered_path.h"
#include "destinations/files/dot_destination.h"
#include "destinations/files/html_destination.h"
#include "destinations/files/log_destination.h"
#include "destinations/files/outline_file_destination.h"
#include "destinations/files/svg_destination.h"
#include "destinations/files/text_file_destination.h"
#include "destinations/files/tikz_destination.h"
#include "destinations/screens/character_terminal_destination.h"
#include "destinations/screens/outline_screen_destination.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

// How many times graphics has started in this run: the number of the frame being opened.
std::uint64_t paint_number = 0;

bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<picture_destination> open_automatically() {
  if (display_named()) {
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

std::unique_ptr<picture_destination> open_outline_on_screen() {
  if (console_output_is_terminal()) return open_outline_screen_destination();
  tell("graphics as an outline: standard output is not a terminal");
  return nullptr;
}

std::unique_ptr<picture_destination> open_character_picture() {
  if (console_output_is_terminal()) return open_character_terminal_destination();
  tell("graphics as text: standard output is not a terminal");
  return nullptr;
}

// The rest of `setting` after `prefix`, when it starts with it.
bool strip_prefix(std::string_view setting, std::string_view prefix, std::string& rest) {
  if (setting.substr(0, prefix.size()) != prefix) return false;
  rest = setting.substr(prefix.size());
  return true;
}

// Puts the number of this paint into the file name `path` of `setting`; false, with a note on
// standard error, when the name holds a percent sequence that is not understood or then names
// a file of the run's own.
bool number_the_path(std::string_view setting, std::string& path) {
  std::string refused;
  std::optional<std::string> numbered = numbered_path(path, paint_number, refused);
  if (!numbered) {
    tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + refused +
         " is not understood in a file name (%d, %0Nd with N from 1 to 9, and %% are); graphics "
         "is off");
    return false;
  }
  path = std::move(*numbered);
  return destination_allowed(setting, path);
}

// True when `setting` is the name of a destination that writes a file, with no file named.
bool file_kind_without_path(std::string_view setting) {
  for (std::string_view kind : {"log", "png", "svg", "gif", "html", "tikz", "dot"}) {
    if (setting == kind) return true;
  }
  return false;
}

// Opens the one destination that `setting` names (an entry of a list, or the whole setting).
std::unique_ptr<picture_destination> open_destination(std::string_view setting) {
  std::string path;
  if (setting.empty() || setting == "auto") return open_automatically();
  if (setting == "none") return nullptr;
  if (setting == "window") return load_window_destination();
  if (setting == "terminal") return open_in_terminal();
  if (strip_prefix(setting, "log:", path)) {
    return destination_allowed(setting, path) ? open_log_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "png:", path)) {
    return number_the_path(setting, path) ? load_png_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "svg:", path)) {
    return number_the_path(setting, path) ? open_svg_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "tikz:", path)) {
    return number_the_path(setting, path) ? open_tikz_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "dot:", path)) {
    return number_the_path(setting, path) ? open_dot_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "gif:", path)) {
    return destination_allowed(setting, path) ? load_gif_destination(path) : nullptr;
  }
  if (strip_prefix(setting, "html:", path)) {
    return destination_allowed(setting, path) ? open_html_destination(path) : nullptr;
  }
  if (setting == "text") return open_character_picture();
  if (strip_prefix(setting, "text:", path)) {
    return number_the_path(setting, path) ? open_text_file_destination(path) : nullptr;
  }
  if (setting == "outline") return open_outline_on_screen();
  if (strip_prefix(setting, "outline:", path)) {
    return number_the_path(setting, path) ? open_outline_file_destination(path) : nullptr;
  }
  if (file_kind_without_path(setting)) {
    tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + std::string(setting) +
         " needs a file: " + std::string(setting) + ":PATH; graphics is off");
    return nullptr;
  }
  tell("BSTBENCH_GRAPHICS=" + std::string(setting) + " is not understood; graphics is off");
  return nullptr;
}

// True when the entry `setting` names a destination that shows the picture on a screen, or the
// automatic choice among them.
bool names_screen(std::string_view setting) {
  return setting.empty() || setting == "auto" || setting == "window" || setting == "terminal" ||
         setting == "text" || setting == "outline";
}

}  // namespace

std::unique_ptr<picture_destination> open_chosen_destination(std::string_view setting,
                                                             destination_scope scope) {
  std::vector<std::string_view> entries = split_destination_list(setting);
  if (scope == destination_scope::files_only) {
    // A frame without a pause goes to the files alone; the screens are not even opened.
    std::erase_if(entries,
                  [](std::string_view entry) { return names_screen(entry) || entry == "none"; });
    if (entries.empty()) return nullptr;
  }
  ++paint_number;
  if (entries.size() == 1) return open_destination(entries.front());
  return open_destination_group(setting, entries, open_destination);
}
