/*
 * Adds up subtree node counts from the leaves upwards, into a table indexed by node id.
 */
#include "picture/subtree_sizes.h"

#include "tree/walks.h"

std::vector<std::uint64_t> count_subtree_sizes(const search_tree& tree, node_id subtree) {
  std::vector<std::uint64_t> sizes(tree.nodes.end(), 0);
  if (subtree == none) return sizes;
  walk_post_order(tree, subtree, [&](node_id id) {
    const node& n = tree.at(id);
    // Post-order has filled both children's entries already.
    sizes[id] = 1 + sizes[n.left] + sizes[n.right];
  });
  return sizes;
}
