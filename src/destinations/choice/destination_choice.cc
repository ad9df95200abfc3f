#include "destinations/choice/destination_choice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "destinations/choice/destination_group.h"
#include "destinations/choice/destination_guard.h"
#include "destinations/choice/destination_list.h"
#include "destinations/choice/destination_table.h"
#include "destinations/choice/numbered_path.h"
#include "runtime/messages.h"

namespace {

// How many times graphics has started in this run: the number of the frame being opened.
std::uint64_t paint_number = 0;

// Whether a file name of the setting held a percent sequence that is not understood: told at
// the first frame, a step's or a paint's, and not again.
bool pattern_refused = false;

// Puts the number of this paint into the file name `path` of `setting`; false, with a note on
// standard error, when the name holds a percent sequence that is not understood or then names
// a file of the run's own.
bool number_the_path(std::string_view setting, std::string& path) {
  std::string refused;
  std::optional<std::string> numbered = numbered_path(path, paint_number, refused);
  if (!numbered) {
    pattern_refused = true;
    tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + refused +
         " is not understood in a file name (%d, %0Nd with N from 1 to 9, and %% are); graphics "
         "is off");
    return false;
  }
  path = std::move(*numbered);
  return destination_allowed(setting, path);
}

// Makes the file name `path` of the entry `setting` final as `row` uses it; false, with a note
// on standard error, when it may not take the picture.
bool path_ready(const destination_row& row, std::string_view setting, std::string& path) {
  switch (row.path) {
    case path_use::none:
      return true;
    case path_use::whole:
      return destination_allowed(setting, path);
    case path_use::numbered:
      return number_the_path(setting, path);
  }
  return false;
}

// Says why the entry `setting`, which is no row of the table, opens nothing: a file
// destination's name without its file, or a word that names no destination.
void refuse(std::string_view setting) {
  const std::string entry(setting);
  if (entry.find(':') == std::string::npos && is_destination_name(entry)) {
    tell("BSTBENCH_GRAPHICS=" + entry + ": " + entry + " needs a file: " + entry +
         ":PATH; graphics is off");
    return;
  }
  tell("BSTBENCH_GRAPHICS=" + entry + " is not understood; graphics is off");
}

// Checks the one destination that `setting` names (an entry of a list, or the whole setting)
// before it is opened: its row, and in `path` the file it writes for this frame, if any.
bool check_destination(std::string_view setting, std::string& path) {
  const destination_row* row = find_destination_row(setting);
  if (row == nullptr) {
    refuse(setting);
    return false;
  }
  path = destination_path(setting);
  return path_ready(*row, setting, path);
}

// Opens the destination that `setting` names and check_destination passed, on `path`.
std::unique_ptr<picture_destination> open_checked_destination(std::string_view setting,
                                                              const std::string& path) {
  return find_destination_row(setting)->open(path);
}

// True when the entry `setting` opens nothing for a frame without a pause: a screen, or a
// word that chooses one or none. An entry that is no row stays, to say why it opens nothing.
bool shows_no_file(std::string_view setting) {
  const destination_row* row = find_destination_row(setting);
  return row != nullptr && row->kind != destination_kind::file;
}

}  // namespace

std::unique_ptr<picture_destination> open_destinations(std::string_view setting,
                                                       destination_scope scope) {
  std::vector<std::string_view> entries = split_destination_list(setting);
  if (scope == destination_scope::files_only) {
    // A frame without a pause goes to the files alone; the screens are not even opened.
    std::erase_if(entries, shows_no_file);
    if (entries.empty()) return nullptr;
  }
  // A file name that is not understood is the same at every frame: it was told once.
  if (pattern_refused) return nullptr;
  ++paint_number;
  if (entries.size() > 1) {
    return open_destination_group(setting, entries,
                                  {&check_destination, &open_checked_destination});
  }
  std::string path;
  if (!check_destination(entries.front(), path)) return nullptr;
  return open_checked_destination(entries.front(), path);
}

bool names_a_destination(std::string_view setting) {
  const destination_row* row = find_destination_row(setting);
  return row == nullptr || row->kind != destination_kind::choice;
}
