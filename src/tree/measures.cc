#include "tree/measures.h"

#include <vector>

#include "tree/node_levels.h"

namespace {

// Counts the nodes on each level of a subtree below the root (the whole tree's counts are kept
// by the changes, see node_levels.h), one level at a time. The nodes of a level do
// not depend on each other, so their reads overlap instead of waiting one for the other.
void profile_levels(const search_tree& tree, node_id subtree, std::vector<level_count>& counts) {
  counts.clear();
  if (subtree == none) return;
  std::vector<node_id> level{subtree};
  std::vector<node_id> below;
  while (!level.empty()) {
    counts.push_back(static_cast<level_count>(level.size()));
    below.clear();
    for (node_id id : level) {
      const node& n = tree.at(id);
      if (n.left != none) below.push_back(n.left);
      if (n.right != none) below.push_back(n.right);
    }
    level.swap(below);
  }
}

// The entry of `counts` for `offset` levels below the subtree's root, 0 when there is none.
std::uint64_t count_at(const std::vector<level_count>& counts, std::int64_t offset) {
  return offset >= 0 && offset < static_cast<std::int64_t>(counts.size()) ? counts[offset] : 0;
}

}  // namespace

std::int64_t tree_height(const search_tree& tree, node_id subtree) {
  if (subtree == tree.root) {
    return static_cast<std::int64_t>(current_level_counts(tree).size());
  }
  std::vector<level_count> counts;
  profile_levels(tree, subtree, counts);
  return static_cast<std::int64_t>(counts.size());
}

std::uint64_t count_on_level(const search_tree& tree, node_id subtree, std::int64_t root_level,
                             std::int64_t wanted_level) {
  std::int64_t offset = wanted_level - root_level;
  if (subtree == tree.root) return count_at(current_level_counts(tree), offset);
  std::vector<level_count> counts;
  profile_levels(tree, subtree, counts);
  return count_at(counts, offset);
}
