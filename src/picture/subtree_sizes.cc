#include "picture/subtree_sizes.h"

std::vector<std::uint64_t> count_subtree_sizes(const search_tree& tree, node_id subtree) {
  std::vector<std::uint64_t> sizes(tree.nodes.end(), 0);
  if (subtree == none) return sizes;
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
      const node& n = tree.at(current);
      sizes[current] = 1 + sizes[n.left] + sizes[n.right];
      if (current == subtree) return sizes;
      const node& parent = tree.at(n.parent);
      if (parent.left == current && parent.right != none) {
        current = parent.right;
        break;
      }
      current = n.parent;
    }
  }
}
