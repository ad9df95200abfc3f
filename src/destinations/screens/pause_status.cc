/*
 * Words the row under a paused picture and fits it to the terminal. The two values_left_out_status
 * functions list wordings in order of preference, the one given names putting its row ahead of
 * those the counting one makes. pause_status_row then takes the first that fits, measuring before
 * the dimming escapes are added, since those take no cells.
 */
#include "destinations/screens/pause_status.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view dim = "\x1b[2m", undim = "\x1b[22m";
constexpr std::string_view between = "  --  ";

}  // namespace

std::string pause_status_row(const std::vector<std::string>& choices, int columns) {
  const std::size_t room = static_cast<std::size_t>(std::max(columns - 1, 0));
  std::string chosen;
  for (const std::string& choice : choices) {
    chosen = choice;
    if (chosen.size() <= room) break;
  }
  // When none fits, the last choice is cut: at 8 columns room is 7, "Enter: continue" becomes
  // "Enter: " and the loop below drops the blank.
  if (chosen.size() > room) chosen.resize(room);
  while (!chosen.empty() && chosen.back() == ' ') chosen.pop_back();
  if (chosen.empty()) return {};
  return std::string(dim) + chosen + std::string(undim);
}

std::vector<std::string> values_left_out_status(std::size_t left_out) {
  const std::string enter(pause_continue);
  if (left_out == 0) return {enter};
  const std::string count =
      std::to_string(left_out) + (left_out == 1 ? " value not shown" : " values not shown");
  return {count + ": widen the window, or use outline" + std::string(between) + enter,
          count + std::string(between) + enter, enter};
}

std::vector<std::string> values_left_out_status(const std::vector<std::string>& left_out) {
  std::vector<std::string> choices = values_left_out_status(left_out.size());
  if (left_out.empty()) return choices;
  std::vector<std::string> values = left_out;
  // Marked values ("[25]") are named without their marks.
  for (std::string& value : values) {
    // The marks go before the sort, as strtol reads "[25]" as 0.
    std::erase(value, '[');
    std::erase(value, ']');
  }
  std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
    return std::strtol(a.c_str(), nullptr, 10) < std::strtol(b.c_str(), nullptr, 10);
  });
  std::string named = "not shown: ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) named += ", ";
    named += values[i];
  }
  named += std::string(between) + std::string(pause_continue);
  // Only whole, as the first choice: where the names do not fit, the count says how many.
  choices.insert(choices.begin(), named);
  return choices;
}
