#include "tree/deletion.h"

#include "tree/node_levels.h"
#include "tree/search.h"

namespace {

// The steps of a deletion are made for one rule at a time (`rule`), and inlined
// (always_inline) into that rule's removal: the classic rule's path compiles to the code it
// had alone, with no test of another rule's kinds, and the textbook rules' paths (noinline)
// stay out of its way.

[[gnu::always_inline]] inline void set_parent(search_tree& tree, node_id child, node_id parent) {
  if (child != none) tree.at(child).parent = parent;
}

// Hangs `replacement` where `removed` hung: at the root or under `parent`.
[[gnu::always_inline]] inline void put_in_place(search_tree& tree, node_id replacement,
                                                node_id parent, direction_tag direction) {
  if (parent == none) {
    tree.root = replacement;
  } else if (direction == direction_tag::left) {
    tree.at(parent).left = replacement;
  } else {
    tree.at(parent).right = replacement;
  }
  set_parent(tree, replacement, parent);
}

// True for the kinds where the in-order successor takes the place of a node with two children.
[[gnu::always_inline]] inline bool successor_takes_place(kind_tag kind) {
  return kind == kind_tag::left_clear || kind == kind_tag::leftmost;
}

// Completes the move of `replacement` into the place of `removed`, by kind.
template <deletion_rule rule>
[[gnu::always_inline]] inline void take_over_children(search_tree& tree, node_id removed,
                                                      node_id replacement,
                                                      node_id replacement_parent, kind_tag kind) {
  node& r = tree.at(replacement);
  const node& gone = tree.at(removed);
  if (kind == kind_tag::right) {
    tree.at(replacement_parent).right = r.left;
    set_parent(tree, r.left, replacement_parent);
    r.left = gone.left;
    set_parent(tree, r.left, replacement);
    r.right = gone.right;
    set_parent(tree, r.right, replacement);
  } else if (kind == kind_tag::right_clear) {
    r.right = gone.right;
    set_parent(tree, r.right, replacement);
  }
  if constexpr (rule != deletion_rule::successor) return;
  if (kind == kind_tag::leftmost) {
    tree.at(replacement_parent).left = r.right;
    set_parent(tree, r.right, replacement_parent);
    r.right = gone.right;
    set_parent(tree, r.right, replacement);
    r.left = gone.left;
    set_parent(tree, r.left, replacement);
  } else if (kind == kind_tag::left_clear) {
    r.left = gone.left;
    set_parent(tree, r.left, replacement);
  }
}

// Brings the level profile up to date for the removal of `removed`, before any link changes.
// Only the nodes that move up are visited: the whole subtree of a child that takes the place,
// else the one subtree of the predecessor (or successor) that takes that node's place, while
// the node itself takes the removed node's level. Every other node keeps its level. When
// moving them up would cost more than counting afresh, the profile is left to the next
// question (see node_levels.h).
template <deletion_rule rule>
[[gnu::always_inline]] inline void follow_levels(search_tree& tree, node_id removed,
                                                 node_id replacement, kind_tag kind) {
  if (!tree.levels.current) return;
  level_number removed_level = level_of(tree, removed);
  const bool child_moves_up = kind == kind_tag::left || (rule != deletion_rule::left_rightmost &&
                                                         kind == kind_tag::left_child);
  if (replacement == none || child_moves_up) {
    uncount_level(tree, removed_level);
    if (replacement != none && !lift_subtree(tree, replacement)) return;
  } else {
    const node& r = tree.at(replacement);
    node_id below =
        rule == deletion_rule::successor && successor_takes_place(kind) ? r.right : r.left;
    if (below != none && !lift_subtree(tree, below)) return;
    uncount_level(tree, level_of(tree, replacement));
    set_level(tree, replacement, removed_level);
  }
  drop_empty_levels(tree);
}

// Keeps the predecessor links and the value index right as the last node of `value` goes.
[[gnu::always_inline]] inline void unlink_from_order(search_tree& tree, node_id removed,
                                                     std::int16_t value) {
  value_index& index = tree.index;
  node_id before = tree.at(removed).prev;
  std::int16_t next_value;
  if (value != INT16_MAX &&
      index.find_at_or_above(static_cast<std::int16_t>(value + 1), next_value)) {
    tree.at(index.first(next_value)).prev = before;
  }
  if (tree.last == removed) tree.last = before;
  index.drop_last(value, before);  // the first node of the value stays, unless it was the only one
}

// The entry of `value` in search_tree::topmost.
std::size_t topmost_slot(std::int16_t value) {
  return static_cast<std::uint16_t>(value);
}

// The node of `value` (which the tree holds) that a descent meets first.
node_id topmost_of(const search_tree& tree, std::int16_t value) {
  if (!tree.topmost.empty()) {
    if (node_id top = tree.topmost[topmost_slot(value)]; top != none) return top;
  }
  return tree.index.last(value);
}

// Records `top` as the node of `value` a descent meets first; none when the tree no longer
// holds the value. The entries stay none while nothing but the last node is ever recorded.
void record_topmost(search_tree& tree, std::int16_t value, node_id top) {
  if (top != none && top == tree.index.last(value)) top = none;
  if (tree.topmost.empty()) {
    if (top == none) return;
    tree.topmost.assign(std::size_t{UINT16_MAX} + 1, none);
  }
  tree.topmost[topmost_slot(value)] = top;
}

// The node of the subtree below `n` that comes first in in-order.
node_id leftmost_below(const search_tree& tree, node_id n) {
  while (tree.at(n).left != none) n = tree.at(n).left;
  return n;
}

// From `bottom`, the last node of the subtree of `top`, up its right links to the highest
// node that holds the same value: the values along those links only grow downwards, so the
// nodes of the bottom's value there are the lowest ones, and the highest of them stands above
// every other node of the value in that subtree.
node_id highest_equal_above(const search_tree& tree, node_id bottom, node_id top) {
  const std::int16_t value = tree.at(bottom).value;
  node_id n = bottom;
  while (n != top) {
    node_id parent = tree.at(n).parent;
    if (tree.at(parent).value != value) break;
    n = parent;
  }
  return n;
}

// True when, above node `n`, the nearest node that has `n`'s subtree on its left holds
// `value`: the nodes of that value then go on past the subtree in in-order.
bool value_goes_on_above(const search_tree& tree, node_id n, std::int16_t value) {
  for (node_id parent = tree.at(n).parent; parent != none; parent = tree.at(n).parent) {
    if (tree.at(parent).left == n) return tree.at(parent).value == value;
    n = parent;
  }
  return false;
}

// The in-order successor of `removed`, which has two children, and how it moves up.
[[gnu::noinline]] node_id pick_successor(const search_tree& tree, node_id removed,
                                         node_id& replacement_parent, kind_tag& kind) {
  const node& n = tree.at(removed);
  node_id successor;
  std::int16_t next_value;
  if (removed == tree.index.last(n.value) &&
      tree.index.find_at_or_above(static_cast<std::int16_t>(n.value + 1), next_value)) {
    successor = tree.index.first(next_value);
  } else {
    successor = leftmost_below(tree, n.right);  // a node of the same value
  }
  if (successor == n.right) {
    kind = kind_tag::left_clear;
  } else {
    kind = kind_tag::leftmost;
    replacement_parent = tree.at(successor).parent;
  }
  return successor;
}

// The replacement under `rule` (see pick_replacement).
template <deletion_rule rule>
[[gnu::always_inline]] inline node_id replacement_for(const search_tree& tree, node_id removed,
                                                      node_id& replacement_parent, kind_tag& kind) {
  replacement_parent = none;
  if (removed == none) return none;
  const node& n = tree.at(removed);
  if (n.left != none) {
    if constexpr (rule != deletion_rule::left_rightmost) {
      if (n.right == none) {
        kind = kind_tag::left_child;
        return n.left;
      }
    }
    if constexpr (rule == deletion_rule::successor) {
      if (n.right != none) return pick_successor(tree, removed, replacement_parent, kind);
    }
    // The rightmost node of the left subtree is the in-order predecessor.
    node_id replacement = n.prev;
    if (replacement == n.left) {
      kind = kind_tag::right_clear;
    } else {
      kind = kind_tag::right;
      replacement_parent = tree.at(replacement).parent;
    }
    return replacement;
  }
  if (n.right != none) {
    kind = kind_tag::left;
    return n.right;
  }
  return none;
}

// Removes the node of `value` that a descent meets first, when that is the last of its value
// in in-order: always under the classic and the predecessor rule.
template <deletion_rule rule>
[[gnu::always_inline]] inline bool remove_last_of_value(search_tree& tree, std::int16_t value) {
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  node_id located = locate_with_parent(tree, value, parent, direction);
  if (located == none) return false;
  node_id replacement_parent = none;
  kind_tag kind = kind_tag::unset;
  node_id replacement = replacement_for<rule>(tree, located, replacement_parent, kind);
  follow_levels<rule>(tree, located, replacement, kind);
  put_in_place(tree, replacement, parent, direction);
  if (replacement != none) {
    take_over_children<rule>(tree, located, replacement, replacement_parent, kind);
  }
  unlink_from_order(tree, located, value);
  tree.nodes.give_back(located);
  return true;
}

// remove_value under the successor rule, where the node removed need not be the last of its
// value, so its in-order neighbours and the topmost node of its value come from the links
// around it.
bool remove_under_successor_rule(search_tree& tree, std::int16_t value) {
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  node_id located = locate_for_deletion(tree, value, parent, direction);
  if (located == none) return false;
  node_id replacement_parent = none;
  kind_tag kind = kind_tag::unset;
  constexpr deletion_rule rule = deletion_rule::successor;
  node_id replacement = replacement_for<rule>(tree, located, replacement_parent, kind);
  const node gone = tree.at(located);
  const bool was_last = located == tree.index.last(value);
  // When it is not the last of its value, the removed node has the next ones in its right
  // subtree: the next in in-order is its leftmost node, and the highest of them on the way down
  // to it stands above the others (the values there only shrink downwards).
  node_id next_equal = none;
  node_id new_top = none;
  if (!was_last) {
    if (successor_takes_place(kind)) {
      next_equal = replacement;
      new_top = replacement;
    } else {
      for (node_id n = gone.right; n != none; n = tree.at(n).left) {
        if (new_top == none && tree.at(n).value == value) new_top = n;
        next_equal = n;
      }
    }
  }
  follow_levels<rule>(tree, located, replacement, kind);
  put_in_place(tree, replacement, parent, direction);
  if (replacement != none) {
    take_over_children<rule>(tree, located, replacement, replacement_parent, kind);
  }
  if (was_last) {
    if (successor_takes_place(kind)) {
      // The successor is the next node in in-order, found already.
      tree.at(replacement).prev = gone.prev;
      tree.index.drop_last(value, gone.prev);
    } else {
      unlink_from_order(tree, located, value);
    }
    // The others, if any, are the last nodes of the removed node's left subtree.
    if (tree.index.contains(value)) new_top = highest_equal_above(tree, gone.prev, gone.left);
  } else {
    tree.at(next_equal).prev = gone.prev;
    node_id first = tree.index.first(value);
    tree.index.drop_not_last(value, first == located ? next_equal : first);
  }
  record_topmost(tree, value, new_top);
  // A successor of a greater value now stands above every node of its value that was in the
  // removed node's right subtree; those are all of them unless they go on above.
  if (was_last && successor_takes_place(kind)) {
    const std::int16_t moved = tree.at(replacement).value;
    if (tree.index.count(moved) > 1 && !value_goes_on_above(tree, replacement, moved)) {
      record_topmost(tree, moved, replacement);
    }
  }
  tree.nodes.give_back(located);
  return true;
}

// remove_value under the predecessor or the successor rule, out of the classic rule's way.
[[gnu::noinline]] bool remove_by_textbook_rule(search_tree& tree, std::int16_t value) {
  if (tree.rule == deletion_rule::successor) return remove_under_successor_rule(tree, value);
  return remove_last_of_value<deletion_rule::predecessor>(tree, value);
}

}  // namespace

node_id pick_replacement(const search_tree& tree, node_id removed, node_id& replacement_parent,
                         kind_tag& kind) {
  switch (tree.rule) {
    case deletion_rule::predecessor:
      return replacement_for<deletion_rule::predecessor>(tree, removed, replacement_parent, kind);
    case deletion_rule::successor:
      return replacement_for<deletion_rule::successor>(tree, removed, replacement_parent, kind);
    case deletion_rule::left_rightmost:
      break;
  }
  return replacement_for<deletion_rule::left_rightmost>(tree, removed, replacement_parent, kind);
}

node_id locate_for_deletion(const search_tree& tree, std::int16_t value, node_id& parent,
                            direction_tag& direction) {
  if (tree.topmost.empty() || !tree.index.contains(value)) {
    return locate_with_parent(tree, value, parent, direction);
  }
  node_id located = topmost_of(tree, value);
  node_id above = tree.at(located).parent;
  if (above != none) {
    parent = above;
    direction = tree.at(above).left == located ? direction_tag::left : direction_tag::right;
  }
  return located;
}

bool remove_value(search_tree& tree, std::int16_t value) {
  if (tree.rule != deletion_rule::left_rightmost) return remove_by_textbook_rule(tree, value);
  return remove_last_of_value<deletion_rule::left_rightmost>(tree, value);
}
