/*
 * Reads a size strictly, storing it only after every check has passed.
 */
#include "destinations/files/environment_cells.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

bool cells_from_environment(const char* name, int& cells) {
  const char* value = std::getenv(name);
  if (value == nullptr) return false;
  const std::string_view text(value);
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // "80x" parses as 80 but stops before the end, so it is refused, as is an empty value.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (number < 1 || number > most_environment_cells) return false;
  cells = number;
  return true;
}
