// The in-order ("LKP") and pre-order ("KLP") walks. They hand the values to a visitor of the
// caller's, which is inlined into the walk, so a listing costs what writing the values costs.
// The walks climb back up through the parent links, so they need no stack whatever the
// tree's depth.
#pragma once

#include <cstdint>

#include "tree/pre_order_walks.h"
#include "tree/search_tree.h"

namespace walk_detail {

inline node_id leftmost(const search_tree& tree, node_id n) {
  while (tree.at(n).left != none) n = tree.at(n).left;
  return n;
}

// The in-order of the whole tree is its values in ascending order, each as often as nodes
// hold it, so it is read from the index without visiting a node.
template <typename Visit>
void visit_sorted(const value_index& index, Visit& visit) {
  std::int16_t value = INT16_MIN;
  while (index.find_at_or_above(value, value)) {
    visit(value, index.count(value));
    if (value == INT16_MAX) break;
    ++value;
  }
}

}  // namespace walk_detail

// Hands the values of `subtree` in in-order to `visit(value, times)`: `times` (at least 1)
// nodes in a row hold `value`. Equal values come in one call where the walk knows them
// together, so a listing formats each only once.
template <typename Visit>
void walk_lkp(const search_tree& tree, node_id subtree, Visit&& visit) {
  using walk_detail::leftmost;
  if (subtree == none) return;
  if (subtree == tree.root) {
    walk_detail::visit_sorted(tree.index, visit);
    return;
  }
  node_id current = leftmost(tree, subtree);
  for (;;) {
    const node& n = tree.at(current);
    visit(n.value, std::uint32_t{1});
    if (n.right != none) {
      current = leftmost(tree, n.right);
      continue;
    }
    // Climb while coming up from a right subtree; the first parent reached from its left
    // comes next in in-order.
    for (;;) {
      if (current == subtree) return;
      node_id parent = tree.at(current).parent;
      bool from_left = tree.at(parent).left == current;
      current = parent;
      if (from_left) break;
    }
  }
}

// Hands every value of `subtree` in pre-order to `visit(value)`.
template <typename Visit>
void walk_klp(const search_tree& tree, node_id subtree, Visit&& visit) {
  if (subtree == none) return;
  pre_order_walks<Visit>(tree, subtree, &visit).run();
}

// The number of nodes of `subtree` (0 for none), walked in pre-order as walk_klp walks it.
inline std::int64_t count_klp(const search_tree& tree, node_id subtree) {
  if (subtree == none) return 0;
  std::int64_t counter = 0;
  pre_order_walks<counting_only>(tree, subtree, nullptr, &counter).run();
  return counter;
}

// Hands `visit` each node of `subtree` (not none) in post-order: a node once both its subtrees
// are done, as counting or laying out subtrees needs. It climbs back through the parent links,
// so it needs no stack whatever the tree's depth.
template <typename Visit>
void walk_post_order(const search_tree& tree, node_id subtree, Visit&& visit) {
  node_id current = subtree;
  for (;;) {
    // Down to the first node of the post-order below `current`.
    for (;;) {
      const node& n = tree.at(current);
      if (n.left != none) {
        current = n.left;
      } else if (n.right != none) {
        current = n.right;
      } else {
        break;
      }
    }
    // Up again, finishing each node whose subtrees are done.
    for (;;) {
      visit(current);
      if (current == subtree) return;
      const node& n = tree.at(current);
      const node& parent = tree.at(n.parent);
      if (parent.left == current && parent.right != none) {
        current = parent.right;
        break;
      }
      current = n.parent;
    }
  }
}
