#include "destinations/screens/pause_status.h"

#include <algorithm>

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
