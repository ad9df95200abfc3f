#include "picture/tidy_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/number_text.h"

namespace {

// The font's cell at the tidy drawing's size, and the room kept round each value inside its
// outline, in pixels.
constexpr std::int64_t text_scale = 2;
constexpr std::int64_t cell = 8 * text_scale;
constexpr std::int64_t text_room = 2;
// The outline's half height, the gap between two nodes of a level, the gap between levels
// (room for a label above a node) and the margin round the drawing.
constexpr std::int64_t radius_y = 16;
constexpr std::int64_t node_gap = 16;
constexpr std::int64_t level_gap = 48;
constexpr std::int64_t margin = 8;

std::int64_t text_length(std::int16_t value) {
  std::string text;
  append_decimal(text, value);
  return static_cast<std::int64_t>(text.size());
}

// The half width of an outline that holds a text of `length` characters with text_room on
// every side: the box's corner (a, b) lies inside the ellipse when (a/rx)^2 + (b/ry)^2 < 1.
std::int64_t radius_x_for(std::int64_t length) {
  const double half_width = static_cast<double>(length * cell) / 2 + text_room;
  const double half_height = static_cast<double>(cell) / 2 + text_room;
  const double ratio = half_height / static_cast<double>(radius_y);
  const double needed = half_width / std::sqrt(1 - ratio * ratio);
  return std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(needed)) + 1, radius_y + 2);
}

// Each node's level below the root and the longest value, parents first.
struct node_levels {
  std::vector<std::uint32_t> level;
  std::int64_t longest = 1;
  std::uint64_t nodes = 0;
};

node_levels measure(const search_tree& tree) {
  node_levels measured;
  measured.level.assign(tree.nodes.end(), 0);
  std::vector<node_id> pending{tree.root};
  while (!pending.empty()) {
    const node_id id = pending.back();
    pending.pop_back();
    const node& n = tree.at(id);
    ++measured.nodes;
    measured.longest = std::max(measured.longest, text_length(n.value));
    for (node_id child : {n.left, n.right}) {
      if (child == none) continue;
      measured.level[child] = measured.level[id] + 1;
      pending.push_back(child);
    }
  }
  return measured;
}

std::int64_t scaled(double v, double scale) {
  return static_cast<std::int64_t>(std::llround(v * scale));
}

}  // namespace

tidy_drawing lay_out_tidy_drawing(const search_tree& tree) {
  tidy_drawing drawing;
  drawing.positions = lay_out_tidy(tree, tree.root);
  const node_levels measured = measure(tree);
  drawing.nodes = measured.nodes;
  const std::int64_t rx = radius_x_for(measured.longest);
  // Even, so that the half units of lone children fall on whole pixels.
  drawing.unit = 2 * rx + node_gap;
  const std::int64_t level_height = 2 * radius_y + level_gap;
  const double units = drawing.positions.width;
  drawing.natural_width =
      2 * margin + 2 * rx + std::llround(units * static_cast<double>(drawing.unit));
  drawing.natural_height = 2 * margin + level_gap / 2 + 2 * radius_y +
                           static_cast<std::int64_t>(drawing.positions.levels - 1) * level_height;
  const double natural_width = static_cast<double>(drawing.natural_width);
  const double natural_height = static_cast<double>(drawing.natural_height);
  const double limit = static_cast<double>(tidy_drawing_limit);
  const double scale = std::min(
      {1.0, limit / natural_width, limit / natural_height,
       std::sqrt(static_cast<double>(tidy_drawing_pixels) / (natural_width * natural_height))});
  drawing.width =
      std::max<std::int64_t>(scaled(static_cast<double>(drawing.natural_width), scale), 1);
  drawing.height =
      std::max<std::int64_t>(scaled(static_cast<double>(drawing.natural_height), scale), 1);
  // Scaled down, the values no longer fit their nodes; the plain font keeps them smallest.
  drawing.text_scale = scale < 1 ? 1 : static_cast<std::int16_t>(text_scale);
  const std::int64_t glyph = 8 * drawing.text_scale;
  drawing.places.assign(tree.nodes.end(), node_placement{});
  std::vector<node_id> pending{tree.root};
  while (!pending.empty()) {
    const node_id id = pending.back();
    pending.pop_back();
    const node& n = tree.at(id);
    const double x = static_cast<double>(margin + rx) +
                     drawing.positions.x[id] * static_cast<double>(drawing.unit);
    const double y = static_cast<double>(margin + level_gap / 2 + radius_y) +
                     static_cast<double>(measured.level[id]) * level_height;
    node_placement& place = drawing.places[id];
    place.centre_x = scaled(x, scale);
    place.centre_y = scaled(y, scale);
    place.radius_x = scaled(static_cast<double>(rx), scale);
    place.radius_y = scaled(static_cast<double>(radius_y), scale);
    place.top_y = scaled(y - radius_y, scale);
    place.bottom_y = scaled(y + radius_y, scale);
    place.left_child_right = place.right_child_left = 0;  // spans are the screen's alone
    place.text_x = place.centre_x - text_length(n.value) * glyph / 2;
    place.text_y = place.centre_y - glyph / 2;
    if (n.left != none) pending.push_back(n.left);
    if (n.right != none) pending.push_back(n.right);
  }
  return drawing;
}

void tidy_label_corner(const node_placement& place, std::int64_t length, bool right_child,
                       std::int16_t scale, std::int64_t width, std::int64_t& x, std::int64_t& y) {
  const std::int64_t glyph = 8 * scale;
  const std::int64_t label_width = length * glyph;
  constexpr std::int64_t gap = 4;
  y = place.top_y - gap - glyph;
  const std::int64_t left = place.centre_x - gap - label_width;
  const std::int64_t right = place.centre_x + gap;
  const bool fits_left = left >= 0;
  const bool fits_right = right + label_width <= width;
  x = (right_child ? !fits_right && fits_left : fits_left || !fits_right) ? left : right;
}
