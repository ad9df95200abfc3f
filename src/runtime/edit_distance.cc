#include "runtime/edit_distance.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace {

char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The distance, in three rows of the table of `b.size() + 1` entries each that `rows` holds:
// a swap looks two rows back.
std::size_t distance_in(std::string_view a, std::string_view b, letter_case compared,
                        std::span<std::size_t> rows) {
  auto same = [compared](char x, char y) {
    return compared == letter_case::counts ? x == y : lower_case(x) == lower_case(y);
  };
  const std::size_t width = b.size() + 1;
  std::span<std::size_t> two_back = rows.subspan(0, width);
  std::span<std::size_t> previous = rows.subspan(width, width);
  std::span<std::size_t> current = rows.subspan(2 * width, width);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = same(a[i - 1], b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        current[j] = std::min(current[j], two_back[j - 2] + 1);
      }
    }
    std::swap(two_back, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// Words up to this length are measured without taking memory from the heap: the checker
// measures every unknown word of a script against each keyword.
constexpr std::size_t short_word = 63;

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b, letter_case compared) {
  if (a.size() < b.size()) std::swap(a, b);  // the distance is the same either way round
  if (b.size() <= short_word) {
    std::array<std::size_t, 3 * (short_word + 1)> rows;
    return distance_in(a, b, compared, rows);
  }
  std::vector<std::size_t> rows(3 * (b.size() + 1));
  return distance_in(a, b, compared, rows);
}
