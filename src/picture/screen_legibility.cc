#include "picture/screen_legibility.h"

#include <algorithm>

#include "graphics/screen.h"

namespace {

constexpr std::int64_t glyph = 8;

std::int64_t right_end(const value_box& box) {
  return box.x + box.length * glyph;
}

bool cut(const value_box& box) {
  return box.x < 0 || box.y < 0 || right_end(box) > screen::standard_width ||
         box.y + glyph > screen::standard_height;
}

// Marks the boxes that share a pixel with another, when every two boxes either stand on one
// row or are at least a glyph's height apart (levels at least 8 pixels apart): on each row,
// sorted by x, a box overlaps another when it starts before the rightmost end so far or ends
// after the next one starts.
void mark_on_rows(const std::vector<value_box>& boxes, std::vector<bool>& overlapping) {
  std::vector<std::size_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return boxes[a].y != boxes[b].y ? boxes[a].y < boxes[b].y : boxes[a].x < boxes[b].x;
  });
  for (std::size_t k = 1; k < order.size(); ++k) {
    const value_box& before = boxes[order[k - 1]];
    const value_box& box = boxes[order[k]];
    if (before.y != box.y || before.length == 0 || box.length == 0) continue;
    // Sorted by x, a box that overlaps any earlier one overlaps the one with the furthest end;
    // checking neighbours after a run of touching boxes keeps the pass linear.
    if (box.x < right_end(before)) {
      overlapping[order[k - 1]] = true;
      overlapping[order[k]] = true;
    }
  }
  // A long box can reach past its neighbour to the next ones.
  for (std::size_t k = 0; k < order.size();) {
    std::size_t end = k;
    std::int64_t furthest = right_end(boxes[order[k]]);
    while (end + 1 < order.size() && boxes[order[end + 1]].y == boxes[order[k]].y) {
      ++end;
      const value_box& box = boxes[order[end]];
      if (box.length > 0 && box.x < furthest) overlapping[order[end]] = true;
      furthest = std::max(furthest, right_end(box));
    }
    k = end + 1;
  }
}

// Marks overlapping boxes by counting, pixel by pixel of the screen, the boxes that cover it:
// for rows closer together than a glyph's height.
void mark_by_pixels(const std::vector<value_box>& boxes, std::vector<bool>& overlapping) {
  const int width = screen::standard_width, height = screen::standard_height;
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(width) * height, 0);
  auto each_pixel = [&](const value_box& box, auto visit) {
    for (std::int64_t y = std::max<std::int64_t>(box.y, 0);
         y < std::min<std::int64_t>(box.y + glyph, height); ++y) {
      for (std::int64_t x = std::max<std::int64_t>(box.x, 0);
           x < std::min<std::int64_t>(right_end(box), width); ++x) {
        if (visit(covered[static_cast<std::size_t>(y * width + x)])) return;
      }
    }
  };
  for (const value_box& box : boxes) {
    each_pixel(box, [](std::uint8_t& count) {
      if (count < 2) ++count;
      return false;
    });
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    each_pixel(boxes[i], [&](std::uint8_t& count) {
      if (count > 1) overlapping[i] = true;
      return count > 1;
    });
  }
}

}  // namespace

std::uint64_t count_unreadable_values(const std::vector<value_box>& boxes) {
  std::vector<bool> unreadable(boxes.size(), false);
  bool rows_apart = true;
  {
    std::vector<std::int64_t> rows;
    rows.reserve(boxes.size());
    for (const value_box& box : boxes) rows.push_back(box.y);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::size_t k = 1; k < rows.size(); ++k)
      rows_apart = rows_apart && rows[k] - rows[k - 1] >= glyph;
  }
  if (rows_apart) {
    mark_on_rows(boxes, unreadable);
  } else {
    mark_by_pixels(boxes, unreadable);
  }
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (unreadable[i] || cut(boxes[i])) ++count;
  }
  return count;
}
