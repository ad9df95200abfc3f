// The one tree a run works on: the root link, the store of its nodes, the value index and the
// measures kept until the tree changes.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/block_pool.h"
#include "tree/node.h"
#include "tree/value_index.h"

// A number of nodes on one level: never more than the store has block numbers.
using level_count = std::uint32_t;

// The number of nodes on each level, root first; valid until the tree changes.
struct level_profile {
  bool valid = false;
  std::vector<level_count> counts;
};

// The tree with everything that belongs to it. The walks read it; only add, clear and delete
// change it, and each change invalidates the level profile.
struct search_tree {
  node_id root = none;
  node_id last = none;  // the last node in in-order, none for an empty tree
  block_pool<node> nodes;
  value_index index;
  mutable level_profile levels;

  node& at(node_id n) { return nodes[n]; }
  const node& at(node_id n) const { return nodes[n]; }
};
