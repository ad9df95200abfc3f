/*
 * Keeps the set of present values as a two-level bitmap, beside a table of each value's first
 * node, last node and count. Additions and removals set and clear bits through put and remove, so
 * a summary bit is set exactly while its word of present_ is non-zero. The search relies on that
 * to skip empty words. An entry has meaning only while its presence bit is set, so clear and
 * remove leave old entries behind.
 */
#include "tree/value_index.h"

#include <bit>

namespace {

// Bits at and above `bit` of a word.
std::uint64_t from_bit(unsigned bit) {
  return ~std::uint64_t{0} << bit;
}

}  // namespace

value_index::value_index() {
  clear();
}

void value_index::clear() {
  present_.fill(0);
  summary_.fill(0);
}

void value_index::put(std::int16_t value, node_id first, std::uint32_t count) {
  std::uint32_t k = key(value);
  present_[k >> 6] |= std::uint64_t{1} << (k & 63);
  summary_[k >> 12] |= std::uint64_t{1} << ((k >> 6) & 63);
  entries_[k] = entry{first, first, count};
}

void value_index::add_first(std::int16_t value, node_id fresh) {
  if (!contains(value)) {
    put(value, fresh);
    return;
  }
  entry& e = entries_[key(value)];
  e.first = fresh;
  ++e.count;
}

void value_index::drop_last(std::int16_t value, node_id before) {
  entry& e = entries_[key(value)];
  if (e.count == 1) {
    remove(value);
  } else {
    e.last = before;
    --e.count;
  }
}

void value_index::remove(std::int16_t value) {
  std::uint32_t k = key(value);
  present_[k >> 6] &= ~(std::uint64_t{1} << (k & 63));
  // The summary bit covers 64 keys, so it goes only with the last of them.
  if (present_[k >> 6] == 0) summary_[k >> 12] &= ~(std::uint64_t{1} << ((k >> 6) & 63));
}

std::uint32_t value_index::present_values() const {
  std::uint32_t count = 0;
  for (std::uint64_t word : present_) count += static_cast<std::uint32_t>(std::popcount(word));
  return count;
}

bool value_index::find_key_at_or_above(std::uint32_t k, std::uint32_t& found) const {
  std::uint32_t word = k >> 6;
  std::uint64_t bits = present_[word] & from_bit(k & 63);
  if (bits == 0) {
    // Look for the next non-empty word through the summary.
    std::uint32_t next_word = word + 1;
    // Word 1023 is the last; going on would read summary_[16], past its end.
    if (next_word >= 1024) return false;
    std::uint32_t group = next_word >> 6;
    std::uint64_t groups = summary_[group] & from_bit(next_word & 63);
    while (groups == 0) {
      if (++group >= 16) return false;
      groups = summary_[group];
    }
    word = (group << 6) + static_cast<std::uint32_t>(std::countr_zero(groups));
    // Not zero, as its summary bit is set. With only value 0 present, a search from -5 (key 32763,
    // word 511) lands in word 512 and finds key 32768.
    bits = present_[word];
  }
  found = (word << 6) + static_cast<std::uint32_t>(std::countr_zero(bits));
  return true;
}

bool value_index::find_at_or_above(std::int16_t value, std::int16_t& found) const {
  std::uint32_t k;
  if (!find_key_at_or_above(key(value), k)) return false;
  found = value_of(k);
  return true;
}

void value_index::drop_not_last(std::int16_t value, node_id first) {
  entry& e = entries_[key(value)];
  e.first = first;
  --e.count;
}
