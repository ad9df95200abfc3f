#include "tree/add_and_clear.h"

#include "tree/node_levels.h"

namespace {

// The place a descent compares its way to: a new node goes between the last node less than
// its value and the first node not less than it, the two being next to each other in in-order.
// It becomes the `left` of the first when that is free; else the `right` of the last, which is
// then the rightmost node of that `left` subtree and so has a free `right`.
void attach(search_tree& tree, node_id fresh, std::int16_t value) {
  value_index& index = tree.index;
  node_id after = none;   // first node not less than value
  node_id before = none;  // last node less than value
  std::int16_t neighbour;
  // The node before `after` is only written to, so it may arrive from memory late: reading
  // its number from `after`, which must be read anyway, makes no add wait longer.
  if (index.find_at_or_above(value, neighbour)) {
    after = index.first(neighbour);
    before = tree.at(after).prev;
  } else {
    before = tree.last;  // the value is above all others
  }

  node& n = tree.at(fresh);
  n = node{value, 0, none, none, none, before};
  if (tree.root == none) {
    tree.root = fresh;
  } else if (after != none && tree.at(after).left == none) {
    tree.at(after).left = fresh;
    n.parent = after;
  } else {
    tree.at(before).right = fresh;
    n.parent = before;
  }
  if (after != none) {
    tree.at(after).prev = fresh;
  } else {
    tree.last = fresh;
  }
  count_new_leaf(tree, fresh, n.parent);
  index.add_first(value, fresh);  // it goes before the nodes that hold the same value
}

}  // namespace

void insert_value(search_tree& tree, std::int16_t value) {
  node_id fresh = tree.nodes.get();
  attach(tree, fresh, value);
}

void release_all_nodes(search_tree& tree) {
  // Every node goes at once: the store hands all its blocks back in one step, which releases
  // each node exactly once without visiting them.
  tree.nodes.give_back_all();
  tree.index.clear();
  tree.root = none;
  tree.last = none;
  std::vector<node_id>().swap(tree.topmost);
  forget_levels(tree);
}
