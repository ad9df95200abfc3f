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

#include <cstdint>
#include <vector>

#include "tree/search_tree.h"

// level_of and set_level when the last add is still to be counted, when the levels are not
// kept, or when some level is 65,536 or more.
level_number level_of_settling(const search_tree& tree, node_id n);
void record_wide_level(search_tree& tree, node_id n, level_number level);
void settle_and_count_new_leaf(search_tree& tree, node_id fresh, node_id parent);

// The level of node `n` (never none), counting the levels first when they are not kept. Each
// deletion asks twice, so the common case is answered here, from the node alone.
inline level_number level_of(const search_tree& tree, node_id n) {
  const level_profile& levels = tree.levels;
  if (levels.current && levels.unsettled_leaf == none && levels.high_parts.empty()) {
    return tree.at(n).level_low;
  }
  return level_of_settling(tree, n);
}

// Records `level` as the level of node `n`, without counting it.
inline void set_level(search_tree& tree, node_id n, level_number level) {
  if (level <= UINT16_MAX && tree.levels.high_parts.empty()) {
    tree.at(n).level_low = static_cast<std::uint16_t>(level);
  } else {
    record_wide_level(tree, n, level);
  }
}

// Places the new leaf `fresh` on the level below `parent` (level 0 when parent is none) and
// counts it there; that is done at the next add or before the levels are read, when the
// parent's level has arrived from memory. Nothing while the levels are not kept.
inline void count_new_leaf(search_tree& tree, node_id fresh, node_id parent) {
  if (tree.levels.current) settle_and_count_new_leaf(tree, fresh, parent);
}

// One node fewer on `level`; drop_empty_levels then trims the height.
inline void uncount_level(search_tree& tree, level_number level) {
  --tree.levels.counts[level];
}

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
