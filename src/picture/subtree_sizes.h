// The number of nodes of every subtree, counted once for a whole picture.
#pragma once

#include <cstdint>
#include <vector>

#include "tree/search_tree.h"

// The node count of the subtree of each node below and including `subtree`, indexed by node
// id (entry 0, for none, is 0). One post-order pass over the parent links, so neither the
// time nor the stack grows with more than the number of nodes.
std::vector<std::uint64_t> count_subtree_sizes(const search_tree& tree, node_id subtree);
