#include "tree/search.h"

#include "tree/report.h"

void find_value(const search_tree& tree_root, bool interactive, std::int16_t value,
                text_file& result_file) {
  // The order of the tree means a descent finds a value exactly when some node holds it.
  bool found = tree_root.root != none && tree_root.index.contains(value);
  if (found) {
    report_outcome(interactive, result_file, "ok", "Element naiden. press enter.");
  } else {
    report_outcome(interactive, result_file, "no", "Element ne naiden. press enter.");
  }
}

node_id locate_with_parent(const search_tree& tree_root, std::int16_t value, node_id& parent,
                           direction_tag& direction) {
  if (!tree_root.index.contains(value)) return none;
  // Every other node of the value lies in the left subtree of the one a descent meets first,
  // so that one is the last of them in in-order.
  node_id located = tree_root.index.last(value);
  const node& found = tree_root.at(located);
  // A deletion reads the node's children and its predecessor next (the replacement and the
  // nodes that move up); asked for now, their reads overlap the read of the parent.
  for (node_id next_read : {found.left, found.right, found.prev}) {
    if (next_read != none) __builtin_prefetch(&tree_root.at(next_read));
  }
  node_id above = found.parent;
  if (above != none) {
    parent = above;
    direction = tree_root.at(above).left == located ? direction_tag::left : direction_tag::right;
  }
  return located;
}
