#include "app/unknown_option.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

constexpr std::array<std::string_view, 3> options = {"--help", "--version", "--check"};

// The least number of characters put in, left out, changed or swapped with a neighbour that
// turn `a` into `b`.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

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
  for (std::string_view option : options) {
    if (may_mean(argument, option)) meant.push_back(option);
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
