#include "tree/search.h"

node_id locate_with_parent(const search_tree& tree, std::int16_t value, node_id& parent,
                           direction_tag& direction) {
  if (!tree.index.contains(value)) return none;
  // Every other node of the value lies in the left subtree of the one a descent meets first,
  // so that one is the last of them in in-order.
  node_id located = tree.index.last(value);
  const node& found = tree.at(located);
  // A deletion reads the node's children and its predecessor next (the replacement and the
  // nodes that move up); asked for now, their reads overlap the read of the parent.
  for (node_id next_read : {found.left, found.right, found.prev}) {
    if (next_read != none) __builtin_prefetch(&tree.at(next_read));
  }
  node_id above = found.parent;
  if (above != none) {
    parent = above;
    direction = tree.at(above).left == located ? direction_tag::left : direction_tag::right;
  }
  return located;
}
