// What a driver is handed when a drawing is finished: the screen, the tree the drawing shows
// as plain data, and the caption of the frame. The tree is for the destinations that write the
// tree itself rather than its picture (an outline, a TikZ or a Graphviz file); the caption is
// for those that can show text beside the picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/screen.h"

// Where a node hangs from its parent.
enum class child_side : std::uint8_t { root, left, right };

// One node of the tree as the drawing places it.
struct drawn_node {
  std::int16_t value;
  std::uint32_t level;  // the root's is 0
  child_side side;
  std::uint32_t parent;   // index of the parent in drawn_tree::nodes; the root's is 0
  std::int64_t centre_x;  // the centre of its ellipse on the screen, in pixels
  std::int64_t centre_y;
  std::int64_t radius_x;  // the radii of its ellipse
  std::int64_t radius_y;
  // Its x in the tidy layout, in units of one node with the gap beside it, from the leftmost
  // node; its level gives the other coordinate. A document lays the tree out from these.
  double tidy_x = 0;
};

// The nodes of the tree a drawing shows, in pre-order (the KLP order), so a node's parent
// always comes before it. Empty for an empty tree, or when no driver asked for it.
struct drawn_tree {
  std::vector<drawn_node> nodes;
};

// One finished drawing, as every driver is handed it once.
struct finished_frame {
  const screen& picture;
  const drawn_tree& tree;
  // What happened since the previous frame, one line each; may be empty.
  const std::vector<std::string>& caption;
  // True for a frame that shows what a step is about to do (the frame before a deletion)
  // rather than what happened since the frame before.
  bool shows_step_ahead = false;
};

// The caption shown for a frame that shows no command: a paint with nothing new since the frame
// before, which a page beside its picture still explains.
inline constexpr std::string_view unchanged_frame_caption =
    "paint: the tree as it stands; nothing has changed since the frame before";
