#include "picture/tidy_layout.h"

#include <algorithm>
#include <utility>

#include "tree/walks.h"

namespace {

// How far a lone child stands from its parent, and the least distance between two nodes of
// one level, in units.
constexpr double lone_child_offset = 0.5;
constexpr double node_distance = 1.0;

// The outline of a finished subtree: the leftmost and rightmost x of each of its levels,
// relative to its root. Stored deepest level first, so that a parent adds its own level at the
// back, and with one shift for all entries, so that moving a subtree costs nothing: an entry's
// x is its stored value plus `shift`.
struct contour {
  std::vector<double> left, right;
  double shift = 0;

  std::size_t levels() const { return left.size(); }
  // The leftmost and rightmost x of the level `depth` below the root (0: the root's level).
  double left_at(std::size_t depth) const { return left[levels() - 1 - depth] + shift; }
  double right_at(std::size_t depth) const { return right[levels() - 1 - depth] + shift; }
  void set_left(std::size_t depth, double x) { left[levels() - 1 - depth] = x - shift; }
  void set_right(std::size_t depth, double x) { right[levels() - 1 - depth] = x - shift; }
  // Adds a new root level above, at x 0 relative to the new root; the subtree's own root
  // stood at `offset` from it.
  void hang_under_root(double offset) {
    shift += offset;
    left.push_back(-shift);
    right.push_back(-shift);
  }
};

// How far apart the roots of `left` and `right` must stand so that on every level they share
// the right subtree's leftmost node stands at least node_distance right of the left subtree's
// rightmost one. The cost is the shorter subtree's levels.
double roots_distance(const contour& left, const contour& right) {
  const std::size_t shared = std::min(left.levels(), right.levels());
  double distance = node_distance;
  for (std::size_t depth = 0; depth < shared; ++depth) {
    distance = std::max(distance, left.right_at(depth) - right.left_at(depth) + node_distance);
  }
  return distance;
}

// The outline of a node with both subtrees, its children standing at -half and +half: the
// taller subtree's outline, taken over, with the other's side on the levels they share.
contour join(contour left, contour right, double half) {
  const std::size_t shared = std::min(left.levels(), right.levels());
  if (left.levels() >= right.levels()) {
    left.shift -= half;
    for (std::size_t depth = 0; depth < shared; ++depth) {
      left.set_right(depth, right.right_at(depth) + half);
    }
    left.hang_under_root(0);
    return left;
  }
  right.shift += half;
  for (std::size_t depth = 0; depth < shared; ++depth) {
    right.set_left(depth, left.left_at(depth) - half);
  }
  right.hang_under_root(0);
  return right;
}

// Lays out the node `id` whose subtrees are laid out, their outlines on top of `outlines`
// (the right one above the left one): sets its children's x relative to it and replaces their
// outlines by its own.
void finish_node(const search_tree& tree, node_id id, std::vector<contour>& outlines,
                 std::vector<double>& x) {
  const node& n = tree.at(id);
  if (n.left == none && n.right == none) {
    outlines.push_back(contour{{0.0}, {0.0}, 0.0});
    return;
  }
  if (n.left == none || n.right == none) {
    const node_id child = n.left != none ? n.left : n.right;
    x[child] = n.left != none ? -lone_child_offset : lone_child_offset;
    outlines.back().hang_under_root(x[child]);
    return;
  }
  contour right = std::move(outlines.back());
  outlines.pop_back();
  contour left = std::move(outlines.back());
  outlines.pop_back();
  const double half = roots_distance(left, right) / 2;
  x[n.left] = -half;
  x[n.right] = half;
  outlines.push_back(join(std::move(left), std::move(right), half));
}

// Turns each child's x relative to its parent into an x relative to `subtree`, parents first.
void add_up_offsets(const search_tree& tree, node_id subtree, std::vector<double>& x) {
  x[subtree] = 0;
  std::vector<node_id> pending{subtree};
  while (!pending.empty()) {
    const node_id id = pending.back();
    pending.pop_back();
    const node& n = tree.at(id);
    for (node_id child : {n.right, n.left}) {
      if (child == none) continue;
      x[child] += x[id];
      pending.push_back(child);
    }
  }
}

}  // namespace

tidy_positions lay_out_tidy(const search_tree& tree, node_id subtree) {
  tidy_positions laid_out;
  laid_out.x.assign(tree.nodes.end(), 0.0);
  if (subtree == none) return laid_out;
  std::vector<contour> outlines;
  // Each node once its left and right subtrees are done.
  walk_post_order(tree, subtree, [&](node_id id) { finish_node(tree, id, outlines, laid_out.x); });
  const contour& whole = outlines.back();
  laid_out.levels = whole.levels();
  double leftmost = 0, rightmost = 0;
  for (std::size_t depth = 0; depth < whole.levels(); ++depth) {
    leftmost = std::min(leftmost, whole.left_at(depth));
    rightmost = std::max(rightmost, whole.right_at(depth));
  }
  laid_out.width = rightmost - leftmost;
  add_up_offsets(tree, subtree, laid_out.x);
  // From the leftmost node: only the subtree's own nodes move.
  std::vector<node_id> pending{subtree};
  while (!pending.empty()) {
    const node_id id = pending.back();
    pending.pop_back();
    laid_out.x[id] -= leftmost;
    const node& n = tree.at(id);
    if (n.left != none) pending.push_back(n.left);
    if (n.right != none) pending.push_back(n.right);
  }
  return laid_out;
}
