// The depth of the tree and the number of nodes on a level. Heights, levels and counts are
// wide integers, so that no tree of any size makes them wrap.
#pragma once

#include <cstdint>

#include "tree/search_tree.h"

// The number of levels of `subtree`: 0 for none, 1 for a single node.
std::int64_t tree_height(const search_tree& tree, node_id subtree);

// The number of nodes of `subtree` (never none, on level `root_level`) on level `wanted_level`.
std::uint64_t count_on_level(const search_tree& tree, node_id subtree, std::int64_t root_level,
                             std::int64_t wanted_level);
