// An index over the 65,536 possible values: which are in the tree, and for each one its first
// and its last node in in-order and how many nodes hold it. Equal values lie next to each other
// in in-order, so the node before the first one of a value is the last one of the next smaller
// value: an add and a del find both neighbours they need in the index, at once, instead of
// the one through the other's predecessor link.
#pragma once

#include <array>
#include <cstdint>

#include "tree/node.h"

// Presence bits with a summary level, so that the nearest present value is found in a few
// word operations, and the first node, the last node and the node count of every present
// value, side by side in one entry so that one read from memory brings them all.
class value_index {
 public:
  value_index();

  // True when some node holds `value`.
  bool contains(std::int16_t value) const {
    return (present_[key(value) >> 6] >> (key(value) & 63)) & 1;
  }
  // The first node of `value` in in-order (the value must be present).
  node_id first(std::int16_t value) const { return entries_[key(value)].first; }
  // The last node of `value` in in-order (the value must be present).
  node_id last(std::int16_t value) const { return entries_[key(value)].last; }
  // The number of nodes that hold `value` (the value must be present).
  std::uint32_t count(std::int16_t value) const { return entries_[key(value)].count; }

  // The number of values that some node holds.
  std::uint32_t present_values() const;
  // Asks memory for the entry of `value`, to be written (a hint: nothing changes).
  void read_ahead_entry(std::int16_t value) const { __builtin_prefetch(&entries_[key(value)], 1); }

  // Finds the smallest present value not less than `value`; false when there is none.
  bool find_at_or_above(std::int16_t value, std::int16_t& found) const;

  // Records `value` as present with its first node (also its last) and the number of its nodes.
  void put(std::int16_t value, node_id first, std::uint32_t count = 1);
  // A new node of `value` that comes before its other nodes in in-order, or is its only one.
  void add_first(std::int16_t value, node_id fresh);
  // The last node of `value` goes, or its only one; `before` is the node before it in in-order,
  // which becomes the value's last when others are left.
  void drop_last(std::int16_t value, node_id before);
  // A node of `value` that is not its last goes (others are left); `first` is the value's
  // first node from now on.
  void drop_not_last(std::int16_t value, node_id first);
  // Records that no node holds `value` any more.
  void remove(std::int16_t value);
  // Forgets every value.
  void clear();

 private:
  // Values in signed order map to keys in unsigned order.
  static std::uint32_t key(std::int16_t value) {
    return static_cast<std::uint16_t>(value) ^ 0x8000u;
  }
  static std::int16_t value_of(std::uint32_t key) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(key ^ 0x8000u));
  }
  bool find_key_at_or_above(std::uint32_t key, std::uint32_t& found) const;

  std::array<std::uint64_t, 1024> present_;  // bit k: some node holds the value of key k
  std::array<std::uint64_t, 16> summary_;    // bit w: word w of present_ is not zero
  struct entry {
    node_id first;
    node_id last;
    std::uint32_t count;
  };
  std::array<entry, 65536> entries_;
};
