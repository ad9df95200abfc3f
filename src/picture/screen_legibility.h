// Whether the values of a picture on the screen read: in the screen's layout a value is
// written from its node's centre in 8-pixel cells, so in a wide or deep tree values run into
// each other ("18275537" for 18276 and 25537) or past the screen's right edge.
#pragma once

#include <cstdint>
#include <vector>

// The box of one value as the screen writes it: its top-left corner and length in characters.
struct value_box {
  std::int64_t x, y;
  std::int64_t length;
};

// How many of `boxes` overlap another or are cut at the edge of the 640 by 480 screen.
std::uint64_t count_unreadable_values(const std::vector<value_box>& boxes);
