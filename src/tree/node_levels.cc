#include "tree/node_levels.h"

namespace {

// The node after `n` in the pre-order of the subtree below `top`, none after its last, and
// `level` kept as the level of the node returned. The climb back goes through the parent
// links, so no stack grows with the depth.
node_id next_below(const search_tree& tree, node_id top, node_id n, level_number& level) {
  const node& at = tree.at(n);
  if (at.left != none || at.right != none) {
    ++level;
    return at.left != none ? at.left : at.right;
  }
  for (;;) {
    if (n == top) return none;
    node_id parent = tree.at(n).parent;
    const node& p = tree.at(parent);
    if (p.left == n && p.right != none) return p.right;  // a sibling: the same level
    n = parent;
    --level;
  }
}

}  // namespace

level_number level_of(const search_tree& tree, node_id n) {
  const std::vector<std::uint16_t>& high = tree.levels.high_parts;
  level_number level = tree.at(n).level_low;
  if (n < high.size()) level |= static_cast<level_number>(high[n]) << 16;
  return level;
}

void set_level(search_tree& tree, node_id n, level_number level) {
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

void count_new_leaf(search_tree& tree, node_id fresh, node_id parent) {
  level_number level = parent == none ? 0 : level_of(tree, parent) + 1;
  set_level(tree, fresh, level);
  std::vector<level_count>& counts = tree.levels.counts;
  if (level == counts.size()) {
    counts.push_back(1);  // a new lowest level
  } else {
    ++counts[level];
  }
}

void uncount_level(search_tree& tree, level_number level) {
  --tree.levels.counts[level];
}

void lift_subtree(search_tree& tree, node_id top) {
  std::vector<level_count>& counts = tree.levels.counts;
  level_number level = level_of(tree, top);
  for (node_id n = top; n != none;) {
    --counts[level];
    ++counts[level - 1];
    set_level(tree, n, level - 1);
    n = next_below(tree, top, n, level);
  }
}

void drop_empty_levels(search_tree& tree) {
  std::vector<level_count>& counts = tree.levels.counts;
  while (!counts.empty() && counts.back() == 0) counts.pop_back();
}

void forget_levels(search_tree& tree) {
  std::vector<level_count>().swap(tree.levels.counts);
  std::vector<std::uint16_t>().swap(tree.levels.high_parts);
}
