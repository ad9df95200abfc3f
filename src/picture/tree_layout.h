// Where one node of the tree picture goes. The picture's area is cut into one band per level
// of the tree; each subtree owns a horizontal span cut into one slot per node, its root in the
// slot of its in-order position, its left subtree to the left of that slot and its right
// subtree to the right. Every value is worked out in floating point and rounded on its own.
#pragma once

#include <cstdint>

// The rectangle of one subtree, in pixels. Only the left and right edges change from level to
// level; the top and bottom are those of the whole picture.
struct span {
  std::int64_t left, right, top, bottom;
};

// What is known about the node being placed.
struct node_counts {
  std::uint64_t left_nodes;  // nodes of its left subtree
  std::uint64_t nodes;       // nodes of its whole subtree, itself included (at least 1)
  std::int64_t tree_height;  // levels of the whole tree (at least 1)
  std::int64_t depth;        // 1 for the root of the whole tree
};

// The node's ellipse, edge end points and its children's spans, all rounded.
struct node_placement {
  std::int64_t centre_x, centre_y;
  std::int64_t radius_x, radius_y;
  std::int64_t top_y;             // where the edge from the parent ends
  std::int64_t bottom_y;          // where the edges to the children start
  std::int64_t left_child_right;  // right edge of the left subtree's span
  std::int64_t right_child_left;  // left edge of the right subtree's span
  std::int64_t text_x, text_y;    // the top-left corner of the value's text
};

// Places the node whose subtree owns `area`.
node_placement place_node(const span& area, const node_counts& counts);
