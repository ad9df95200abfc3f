#include "app/unknown_option.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/command_table.h"
#include "runtime/edit_distance.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

// An option is meant when the argument, without its dashes, starts its name (-v, --vers) or
// is at most two slips away from it (--chek, --hlep).
bool may_mean(std::string_view argument, std::string_view option) {
  std::string_view typed =
      argument.substr(std::min(argument.find_first_not_of('-'), argument.size()));
  std::string_view name = option.substr(2);
  if (typed.empty()) return false;
  if (name.starts_with(typed)) return true;
  return edit_distance(typed, name) <= std::min<std::size_t>(2, name.size() / 2);
}

std::string note;

void tell_note() {
  tell(note);
}

}  // namespace

std::string unknown_option_note(std::string_view argument) {
  std::string text = std::string(argument) + " is no option (";
  std::vector<std::string_view> meant;
  // Each option once, by its name: the aliases are short forms of the same.
  for (const command_row& row : command_rows()) {
    if (may_mean(argument, row.name)) meant.push_back(row.name);
  }
  if (!meant.empty()) {
    text += "did you mean ";
    for (std::size_t i = 0; i < meant.size(); ++i) {
      if (i > 0) text += i + 1 == meant.size() ? " or " : ", ";
      text += meant[i];
    }
    text += "? ";
  }
  return text + "see --help)";
}

void note_unknown_option_at_the_end(const std::string& first) {
  if (!first.starts_with('-') || ::access(first.c_str(), F_OK) == 0) return;
  note = unknown_option_note(first);
  add_closing_note(closing_note_slot::unknown_option, tell_note);
}
