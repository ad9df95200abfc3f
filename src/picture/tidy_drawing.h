// The tidy layout in pixels: the size of every node, where each one goes and the size of the
// drawing that holds them, so that each value is written whole inside its node in the font
// drawn twice its size (16 pixels high), clear of every edge, outline and other value.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/tidy_layout.h"
#include "picture/tree_layout.h"
#include "tree/search_tree.h"

// A drawing may be no larger than this across or down, nor hold more pixels than the second:
// a larger tree is scaled to fit, so that a chain of 65,535 nodes or a random tree of 10,000
// still makes a picture of workable size (32 MiB of screen at most), while a random tree of a
// few hundred values over the whole range is drawn at full size.
constexpr std::int64_t tidy_drawing_limit = 32000;
constexpr std::int64_t tidy_drawing_pixels = std::int64_t{1} << 25;

struct tidy_drawing {
  std::int64_t width = 0, height = 0;  // the drawing's size in pixels
  std::int16_t text_scale = 2;         // the font's size, in 8 by 8 cells (1 when scaled down)
  // The size the drawing would need unscaled; larger than width and height when it was
  // scaled down to the limit.
  std::int64_t natural_width = 0, natural_height = 0;
  std::uint64_t nodes = 0;  // the nodes drawn
  std::int64_t unit = 0;    // a unit of the layout (a node with the gap beside it), in pixels
  // Each node's ellipse, edge ends and text's top-left corner, indexed by node id.
  std::vector<node_placement> places;
  tidy_positions positions;  // the layout in units, as TikZ takes it

  bool scaled() const { return natural_width > width || natural_height > height; }
};

// The tidy drawing of `tree` (never empty).
tidy_drawing lay_out_tidy_drawing(const search_tree& tree);

// Where a label of `length` characters beside the node at `place` goes in a tidy drawing
// `width` wide: above its outline on the side away from the edge from its parent (`right_child`
// says which side that edge comes from), inside the drawing. Returns its top-left corner.
void tidy_label_corner(const node_placement& place, std::int64_t length, bool right_child,
                       std::int16_t text_scale, std::int64_t width, std::int64_t& x,
                       std::int64_t& y);
