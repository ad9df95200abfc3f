#include "tree/node_levels.h"

#include <vector>

namespace {

// A walk of a subtree in pre-order that keeps the level of the node it stands on and how many
// right subtrees it has still to visit. The climb back goes through the parent links, so no
// stack grows with the depth, and it is never made when no right subtree is left: a walk down
// a chain ends at its bottom instead of climbing all the way back.
struct subtree_walk {
  level_number level;
  std::uint64_t right_subtrees_left = 0;
};

// The node after `n` in the walk's pre-order, none after its last.
node_id next_below(const search_tree& tree, subtree_walk& walk, node_id n) {
  const node& at = tree.at(n);
  if (at.left != none) {
    if (at.right != none) ++walk.right_subtrees_left;
    ++walk.level;
    return at.left;
  }
  if (at.right != none) {
    ++walk.level;
    return at.right;
  }
  if (walk.right_subtrees_left == 0) return none;
  for (;;) {
    node_id parent = tree.at(n).parent;
    const node& p = tree.at(parent);
    if (p.left == n && p.right != none) {
      --walk.right_subtrees_left;
      return p.right;  // a sibling: the same level
    }
    n = parent;
    --walk.level;
  }
}

// Records `level` as the level of node `n`. Levels are a record of the shape kept beside it,
// so a question that only reads the tree may bring them up to date.
void record_level(const search_tree& tree, node_id n, level_number level) {
  tree.at(n).level_low = static_cast<std::uint16_t>(level);
  std::vector<std::uint16_t>& high = tree.levels.high_parts;
  std::uint16_t high_part = static_cast<std::uint16_t>(level >> 16);
  if (n < high.size()) {
    high[n] = high_part;
  } else if (high_part != 0) {
    high.resize(std::size_t{n} + 1);  // grows geometrically; new entries are 0
    high[n] = high_part;
  }
}

// The level recorded for node `n`.
level_number stored_level(const search_tree& tree, node_id n) {
  const std::vector<std::uint16_t>& high = tree.levels.high_parts;
  level_number level = tree.at(n).level_low;
  if (n < high.size()) level |= static_cast<level_number>(high[n]) << 16;
  return level;
}

// How many nodes ahead of the one being counted in store order its parent is asked for.
constexpr node_id store_read_ahead = 16;

// Counts the levels of a tree whose store holds nothing but its nodes, each after its parent,
// as the store of a tree that has only grown since it was started or cleared does. A node's
// level then follows from its parent's, recorded before it, so the store is read from front to
// back: no read waits for the one before it, and the processor overlaps the reads of the
// parents. False, once a node is met that comes before its parent, when the tree is not such a
// tree (a deletion has changed it); what was recorded by then is recorded again.
bool count_levels_in_store_order(const search_tree& tree) {
  const node_id end = tree.nodes.end();
  if (tree.nodes.live() != end - std::uint64_t{1}) return false;  // some blocks are free
  std::vector<level_count>& counts = tree.levels.counts;
  for (node_id n = 1; n < end; ++n) {
    if (n + store_read_ahead < end)
      __builtin_prefetch(&tree.at(tree.at(n + store_read_ahead).parent));
    const node_id parent = tree.at(n).parent;
    level_number level = 0;
    if (parent != none) {
      if (parent >= n) return false;
      level = stored_level(tree, parent) + 1;
    } else if (n != tree.root) {
      return false;
    }
    record_level(tree, n, level);
    if (level == counts.size()) {
      counts.push_back(1);
    } else {
      ++counts[level];
    }
  }
  return true;
}

// How many nodes of a level ahead of the one being counted are asked for from memory.
constexpr std::size_t levels_read_ahead = 16;

// Counts the levels of the whole tree, recording the level of every node on the way: in the
// order of the store where it can, else breadth first. The nodes of a level do not depend on
// each other, and they are known before they are read: each is asked for from memory a few
// nodes ahead, so that their reads overlap.
void count_levels_afresh(const search_tree& tree) {
  std::vector<level_count>& counts = tree.levels.counts;
  counts.clear();
  if (tree.root == none) return;
  if (count_levels_in_store_order(tree)) return;
  counts.clear();
  std::vector<node_id> level{tree.root};
  std::vector<node_id> below;
  while (!level.empty()) {
    const level_number number = static_cast<level_number>(counts.size());
    counts.push_back(static_cast<level_count>(level.size()));
    below.clear();
    const std::size_t size = level.size();
    for (std::size_t i = 0; i < size; ++i) {
      if (i + levels_read_ahead < size)
        __builtin_prefetch(&tree.at(level[i + levels_read_ahead]), 1);
      const node_id id = level[i];
      record_level(tree, id, number);
      const node& n = tree.at(id);
      if (n.left != none) below.push_back(n.left);
      if (n.right != none) below.push_back(n.right);
    }
    level.swap(below);
  }
}

// Records and counts the level of the last node added, if that is still to be done.
void settle_new_leaf(const search_tree& tree) {
  level_profile& levels = tree.levels;
  node_id fresh = levels.unsettled_leaf;
  if (fresh == none) return;
  levels.unsettled_leaf = none;
  node_id parent = levels.unsettled_parent;
  level_number level = parent == none ? 0 : stored_level(tree, parent) + 1;
  record_level(tree, fresh, level);
  if (level == levels.counts.size()) {
    levels.counts.push_back(1);  // a new lowest level
  } else {
    ++levels.counts[level];
  }
}

// Counts the levels once when they are not kept, and keeps them from then on: the deletions up
// to the next question may move up as many nodes as the tree holds.
void count_afresh_for_a_question(const search_tree& tree) {
  level_profile& levels = tree.levels;
  levels.unsettled_leaf = none;  // counted with the others
  count_levels_afresh(tree);
  levels.current = true;
  levels.lift_allowance = tree.nodes.live() + level_profile::spare_lifts;
}

}  // namespace

level_number level_of_settling(const search_tree& tree, node_id n) {
  if (tree.levels.current) {
    settle_new_leaf(tree);
  } else {
    count_afresh_for_a_question(tree);
  }
  return stored_level(tree, n);
}

void record_wide_level(search_tree& tree, node_id n, level_number level) {
  record_level(tree, n, level);
}

void settle_and_count_new_leaf(search_tree& tree, node_id fresh, node_id parent) {
  settle_new_leaf(tree);
  tree.levels.unsettled_leaf = fresh;
  tree.levels.unsettled_parent = parent;
}

namespace {

// lift_subtree for a tree with no level from 65,536 on, where moving up changes only the low
// bits, which is every tree but the deepest chains. The walk goes down one path at a time,
// taking the left child where there is one and else the right, so that a chain, the common
// case, costs one read and one write per node; the counts change once per path (see
// lift_subtree). A right subtree passed over is fetched from memory at once, for later.
bool lift_low_levels(search_tree& tree, node_id top) {
  level_profile& levels = tree.levels;
  level_count* counts = levels.counts.data();
  std::uint64_t allowance = levels.lift_allowance;
  level_number level = tree.at(top).level_low;
  std::uint64_t right_subtrees_left = 0;
  node_id n = top;
  for (;;) {
    ++counts[level - 1];
    for (;;) {
      if (allowance == 0) {
        levels.lift_allowance = 0;
        levels.current = false;
        return false;
      }
      --allowance;
      node& at = tree.at(n);
      at.level_low = static_cast<std::uint16_t>(level - 1);
      const node_id left = at.left;
      const node_id right = at.right;
      if (left != none && right != none) {
        ++right_subtrees_left;
        __builtin_prefetch(&tree.at(right));
      }
      const node_id child = left != none ? left : right;
      if (child == none) break;
      n = child;
      ++level;
    }
    --counts[level];
    if (right_subtrees_left == 0) break;
    // Up to the nearest right subtree passed over: the sibling of a left child, on its level.
    for (;;) {
      const node_id parent = tree.at(n).parent;
      const node& p = tree.at(parent);
      if (p.left == n && p.right != none) {
        n = p.right;
        break;
      }
      n = parent;
      --level;
    }
    --right_subtrees_left;
  }
  levels.lift_allowance = allowance;
  return true;
}

}  // namespace

bool lift_subtree(search_tree& tree, node_id top) {
  if (tree.levels.high_parts.empty()) return lift_low_levels(tree, top);
  level_count* counts = tree.levels.counts.data();
  subtree_walk walk{stored_level(tree, top)};
  // Each node moves from its level to the one above. Along a path down, one node per level,
  // those moves cancel out but at the ends: the level above the path's first node gains one
  // and the level of its last node loses one. So the counts change once per path.
  level_number path_first = walk.level;
  level_number path_last = walk.level;
  std::uint64_t& allowance = tree.levels.lift_allowance;
  for (node_id n = top; n != none;) {
    if (allowance == 0) {
      tree.levels.current = false;
      return false;
    }
    --allowance;
    const level_number level = walk.level;
    if (level != path_last + 1 && n != top) {
      ++counts[path_first - 1];
      --counts[path_last];
      path_first = level;
    }
    path_last = level;
    node& at = tree.at(n);
    // The right child comes after the whole left subtree: asking for it now lets its read
    // overlap the walk of the left one.
    if (at.left != none && at.right != none) __builtin_prefetch(&tree.at(at.right));
    set_level(tree, n, level - 1);
    n = next_below(tree, walk, n);
  }
  ++counts[path_first - 1];
  --counts[path_last];
  return true;
}

void drop_empty_levels(search_tree& tree) {
  std::vector<level_count>& counts = tree.levels.counts;
  while (!counts.empty() && counts.back() == 0) counts.pop_back();
}

void forget_levels(search_tree& tree) {
  std::vector<level_count>().swap(tree.levels.counts);
  std::vector<std::uint16_t>().swap(tree.levels.high_parts);
  tree.levels.current = false;  // not kept until a question asks for it
  tree.levels.unsettled_leaf = none;
}

const std::vector<level_count>& current_level_counts(const search_tree& tree) {
  level_profile& levels = tree.levels;
  if (levels.current) {
    settle_new_leaf(tree);
    levels.lift_allowance = tree.nodes.live() + level_profile::spare_lifts;
  } else {
    count_afresh_for_a_question(tree);
  }
  return levels.counts;
}
