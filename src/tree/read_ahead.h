// Reads that a later add or del will make, asked for ahead of it. On a large tree of values
// spread over the range, each add reads an index entry and a node at random places in memory,
// and the one waits for the other; a script's next lines are known before they run, so their
// reads can be on their way while the lines before them run. Nothing here changes the tree:
// the functions only read it and hand the processor prefetch hints, which move memory into
// the caches and have no other effect, so no answer can depend on them.
#pragma once

#include <cstdint>

#include "tree/search_tree.h"

// True when a change of the tree would mostly wait for memory: the tree's nodes and the index
// entries of its values do not fit the processor's nearer caches. A tree of few values is
// changed at the same few places (the first node of each value) and stays in the caches
// however many nodes it holds.
inline bool changes_wait_for_memory(const search_tree& tree) {
  constexpr std::uint64_t many_nodes = std::uint64_t{1} << 15;
  constexpr std::uint32_t many_values = 4096;
  return tree.nodes.live() >= many_nodes && tree.index.present_values() >= many_values;
}

// The first step for an add or a del of `value`, well ahead: asks for its index entry, which
// the add writes and the del reads. On a tree that holds most values, the entry also names the
// node that an add hangs its new node next to.
inline void read_ahead_entry(const search_tree& tree, std::int16_t value) {
  tree.index.read_ahead_entry(value);
}

// The second step for an add, once the entry has arrived: asks for the first node of the
// nearest present value at or above `value`, which the add reads and writes. A value above
// all others needs nothing: its add hangs the new node on the tree's last node, which the add
// before it wrote.
inline void read_ahead_add_node(const search_tree& tree, std::int16_t value) {
  std::int16_t neighbour = value;
  if (!tree.index.contains(value)) {
    if (tree.last == none || value > tree.at(tree.last).value) return;
    if (!tree.index.find_at_or_above(value, neighbour)) return;
  }
  __builtin_prefetch(&tree.at(tree.index.first(neighbour)), 1);
}

// The second step for a del: the node it removes, when the value is present.
inline void read_ahead_del_node(const search_tree& tree, std::int16_t value) {
  if (tree.index.contains(value)) __builtin_prefetch(&tree.at(tree.index.last(value)), 1);
}
