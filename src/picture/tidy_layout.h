// The tidy layout of a tree: where each node stands, in units of one node's width with the gap
// beside it, so that any picture (pixels, centimetres) can scale it to its own node size.
//
// The values of one level stand left to right in order, at least one unit apart; a node stands
// centred over its two children, and half a unit to the other side of a lone child, so that
// the child stands to its own side; subtrees never overlap, and each one is pushed as close to
// its sibling as its outline allows (a tidy-tree layout, with the contours of the subtrees
// compared level by level). It is never wider than one unit per value.
#pragma once

#include <cstdint>
#include <vector>

#include "tree/search_tree.h"

struct tidy_positions {
  // The x of each node, indexed by node id (entry 0, for none, and the nodes of other
  // subtrees are 0), in units from the leftmost node of the subtree laid out; a node's level
  // is its depth below that subtree's root.
  std::vector<double> x;
  double width = 0;          // from the leftmost to the rightmost node, in units
  std::uint64_t levels = 0;  // the levels of the subtree (0 for none)
};

// The tidy layout of the subtree of `subtree` (none gives an empty layout). Made without
// recursion, in time about proportional to the number of nodes, so a chain of 65,535 nodes
// or a random tree of a million is laid out in a few milliseconds.
tidy_positions lay_out_tidy(const search_tree& tree, node_id subtree);
