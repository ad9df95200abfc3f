/*
 * Works out one node's pixels from its subtree's span and the node counts alone, keeping nothing
 * between calls; the two child edges it returns bound the children's spans.
 */
#include "picture/tree_layout.h"

#include "picture/rounding.h"

node_placement place_node(const span& area, const node_counts& counts) {
  // Every integer becomes floating point before it enters a product, quotient or sum.
  const double left = static_cast<double>(area.left);
  const double top = static_cast<double>(area.top);
  const double width = static_cast<double>(area.right - area.left);
  const double height = static_cast<double>(area.bottom - area.top);
  const double left_nodes = static_cast<double>(counts.left_nodes);
  const double nodes = static_cast<double>(counts.nodes);

  // With a span from 0 to 100, 4 nodes and 1 left node, the slot runs from 25 to 50.
  const double left_end = left + (width * left_nodes) / nodes;
  const double right_start = left + (width * (left_nodes + 1.0)) / nodes;
  const double half_slot = (width / nodes) / 2.0;
  const double band = height / static_cast<double>(counts.tree_height);
  const double half_band = band / 2.0;
  // Depth starts at 1, so this steps to the band's bottom, then half a band up: bands of 100 at
  // depth 2 give top + 150.
  const double centre_y = (top + band * static_cast<double>(counts.depth)) - half_band;
  const double centre_x = half_slot + left_end;

  node_placement place;
  place.centre_x = round_half_away(centre_x);
  place.centre_y = round_half_away(centre_y);
  place.radius_x = round_half_away(half_slot / 2.0);
  place.radius_y = round_half_away(half_band / 2.0);
  // Uses the unrounded centre, so it can differ by a pixel from centre_y less radius_y.
  place.top_y = round_half_away(centre_y - half_band / 2.0);
  place.bottom_y = round_half_away(centre_y + half_band / 2.0);
  place.left_child_right = round_half_away(left_end);
  place.right_child_left = round_half_away(right_start);
  // The screen writes the value from the ellipse's centre.
  place.text_x = place.centre_x;
  place.text_y = place.centre_y;
  return place;
}
