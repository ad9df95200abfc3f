// The level of every node and the number of nodes on each level, kept current through the
// changes: an add counts its node on the level below its parent, a deletion moves up only the
// nodes that do move up, and clear forgets everything. "deep" and "level" then need no count.
//
// A profile nobody has asked for is not kept: until the first question after the tree was
// started or cleared, changes do no level work at all (a script of adds alone never counts).
// That question counts once, recording every node's level, and from then on the changes keep
// the profile current.
//
// A deletion near the top of a long chain moves the whole chain up; many of them in a row would
// cost far more than counting once. So the deletions between two questions may move up at most
// as many nodes as counting afresh would visit (plus a little): past that the profile is left
// out of date, changes stop keeping it, and the next question counts the levels once, in one
// walk of the tree, as though it had asked in time.
#pragma once

#include <vector>

#include "tree/search_tree.h"

// The level of node `n` (never none), counting the levels first when they are not kept.
level_number level_of(const search_tree& tree, node_id n);

// Records `level` as the level of node `n`, without counting it.
void set_level(search_tree& tree, node_id n, level_number level);

// Places the new leaf `fresh` on the level below `parent` (level 0 when parent is none) and
// counts it there; that is done at the next add or before the levels are read, when the
// parent's level has arrived from memory.
void count_new_leaf(search_tree& tree, node_id fresh, node_id parent);

// One node fewer on `level`; drop_empty_levels then trims the height.
void uncount_level(search_tree& tree, level_number level);

// Moves every node of the subtree below `top` (never none, not on level 0) one level up,
// visiting exactly the nodes of that subtree, in constant memory. False, with the profile left
// out of date, when that would take more moves than are left until the next question.
bool lift_subtree(search_tree& tree, node_id top);

// Drops the lowest levels that have lost their last node.
void drop_empty_levels(search_tree& tree);

// Forgets every level, for an empty tree, and gives their memory back.
void forget_levels(search_tree& tree);

// The number of nodes on each level of the whole tree, root first, for a question: counted
// afresh when the profile is out of date. The deletions up to the next question may then move
// up as many nodes as the tree holds.
const std::vector<level_count>& current_level_counts(const search_tree& tree);
