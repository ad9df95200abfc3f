#include "tree/deletion.h"

#include "tree/node_levels.h"
#include "tree/search.h"

namespace {

void set_parent(search_tree& tree, node_id child, node_id parent) {
  if (child != none) tree.at(child).parent = parent;
}

// Hangs `replacement` where `removed` hung: at the root or under `parent`.
void put_in_place(search_tree& tree, node_id replacement, node_id parent, direction_tag direction) {
  if (parent == none) {
    tree.root = replacement;
  } else if (direction == direction_tag::left) {
    tree.at(parent).left = replacement;
  } else {
    tree.at(parent).right = replacement;
  }
  set_parent(tree, replacement, parent);
}

// Completes the move of `replacement` into the place of `removed`, by kind.
void take_over_children(search_tree& tree, node_id removed, node_id replacement,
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
}

// Brings the level profile up to date for the removal of `removed`, before any link changes.
// Only the nodes that move up are visited: the right subtree when the right child takes the
// place, else the predecessor's left subtree, which takes the predecessor's place, while the
// predecessor itself takes the removed node's level. Every other node keeps its level. When
// moving them up would cost more than counting afresh, the profile is left to the next
// question (see node_levels.h).
void follow_levels(search_tree& tree, node_id removed, node_id replacement, kind_tag kind) {
  if (!tree.levels.current) return;
  level_number removed_level = level_of(tree, removed);
  if (replacement == none || kind == kind_tag::left) {
    uncount_level(tree, removed_level);
    if (replacement != none && !lift_subtree(tree, replacement)) return;
  } else {
    node_id below = tree.at(replacement).left;
    if (below != none && !lift_subtree(tree, below)) return;
    uncount_level(tree, level_of(tree, replacement));
    set_level(tree, replacement, removed_level);
  }
  drop_empty_levels(tree);
}

// Keeps the predecessor links and the value index right as the last node of `value` goes.
void unlink_from_order(search_tree& tree, node_id removed, std::int16_t value) {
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

}  // namespace

node_id pick_replacement(const search_tree& tree, node_id removed, node_id& replacement_parent,
                         kind_tag& kind) {
  replacement_parent = none;
  if (removed == none) return none;
  const node& n = tree.at(removed);
  if (n.left != none) {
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

bool remove_value(search_tree& tree, std::int16_t value) {
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  node_id located = locate_with_parent(tree, value, parent, direction);
  if (located == none) return false;
  node_id replacement_parent = none;
  kind_tag kind = kind_tag::unset;
  node_id replacement = pick_replacement(tree, located, replacement_parent, kind);
  follow_levels(tree, located, replacement, kind);
  put_in_place(tree, replacement, parent, direction);
  if (replacement != none) {
    take_over_children(tree, located, replacement, replacement_parent, kind);
  }
  unlink_from_order(tree, located, value);
  tree.nodes.give_back(located);
  return true;
}
