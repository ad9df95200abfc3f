// The level of every node and the number of nodes on each level, kept current through every
// change: an add counts its node on the level below its parent, a deletion moves up only the
// nodes that do move up, and clear forgets everything. "deep" and "level" then never count.
#pragma once

#include "tree/search_tree.h"

// The level of node `n` (never none).
level_number level_of(const search_tree& tree, node_id n);

// Records `level` as the level of node `n`, without counting it.
void set_level(search_tree& tree, node_id n, level_number level);

// Places the new leaf `fresh` on the level below `parent` (level 0 when parent is none) and
// counts it there.
void count_new_leaf(search_tree& tree, node_id fresh, node_id parent);

// One node fewer on `level`; drop_empty_levels then trims the height.
void uncount_level(search_tree& tree, level_number level);

// Moves every node of the subtree below `top` (never none, not on level 0) one level up.
// Visits exactly the nodes of that subtree, in constant memory.
void lift_subtree(search_tree& tree, node_id top);

// Drops the lowest levels that have lost their last node.
void drop_empty_levels(search_tree& tree);

// Forgets every level, for an empty tree, and gives their memory back.
void forget_levels(search_tree& tree);
