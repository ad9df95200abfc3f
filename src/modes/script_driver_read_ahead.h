// Script mode's look at the lines ahead of the one being run. The lines still in the script's
// input buffer are scanned once, sixteen lines ahead of the reader, and the adds and dels
// among them hand their values to tree/read_ahead.h in two steps, so that the index entries and
// nodes they will need are on their way from memory while the lines before them run.
//
// The scan only looks: it reads bytes the reader has already read into its buffer (never the
// file, so a script from a pipe is not waited for early), keeps what it found in a ring of its
// own and hands out prefetch hints. Every line is still read, checked and run by the reader
// as before, in order, and a stop ends the run where it did: a line the scan misreads, or
// never reaches, only has its reads not asked for early.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/text_file.h"
#include "tree/read_ahead.h"
#include "tree/search_tree.h"

class script_read_ahead {
 public:
  // The scan stays `distance` lines ahead of the reader, where each line takes its first step
  // (its index entry); its second (the node) comes `node_distance` lines before it runs.
  // Chosen by measurement (docs/benchmarks.md): 8 and 16 did best on a million random adds,
  // 6 and 24 alike; 4 and 8 gained less, and 12 and 24 or 16 and 32 a little less.
  static constexpr std::size_t node_distance = 8;
  static constexpr std::size_t distance = 2 * node_distance;

  explicit script_read_ahead(const search_tree& tree) : tree_(tree) {}

  // Called after the reader has read each line, before it runs: forgets that line, scans on
  // to `distance` lines ahead and takes the next step of each line waiting in the ring.
  void line_read(const text_file& script) {
    if constexpr (std::endian::native != std::endian::little) return;  // read eight bytes at once
    if (!active_) {
      if (--lines_to_recheck_ > 0) return;
      if (!start_again(script)) return;
    }
    if (head_ != tail_) ++head_;
    // The reader must stand where the scan found the next line to start; when it does not
    // (the buffer was filled anew, or the scan and the reader saw a line differently) the
    // scan starts again from the reader.
    const std::size_t next_start = head_ != tail_ ? ring_[head_ % ring_size].start : scan_at_;
    if (next_start != script.input_position && !start_again(script)) return;
    while (tail_ - head_ < distance && scan_line(script)) {
    }
    if (head_ + node_distance < tail_) second_step(ring_[(head_ + node_distance) % ring_size]);
  }

  // Reads a number of one to five digits with an optional minus that fits 16 bits and ends
  // the line, from `p` with at least eight bytes behind it; returns where its carriage return
  // is, or null for anything else (the line is then not read ahead). The digits are found and
  // converted eight bytes at a time, as the scan looks at every line.
  static const char* read_value(const char* p, std::int16_t& value) {
    const bool negative = *p == '-';
    p += negative;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    // A byte is no digit when adding 0x46 or taking 0x30 sets its top bit; carries and borrows
    // only reach the bytes above the first such byte, which are not looked at.
    const std::uint64_t no_digit = ((word + ones * 0x46) | (word - ones * '0')) & ones * 0x80;
    const int digits = no_digit == 0 ? 8 : std::countr_zero(no_digit) / 8;
    if (digits == 0 || digits > 5 || p[digits] != '\r') return nullptr;
    // The digits' values, moved up so that the bytes below them stand for leading zeros.
    std::uint64_t number = (word - ones * '0') << (8 * (8 - digits));
    number = (number * 10 + (number >> 8)) & 0x00FF00FF00FF00FFull;
    number = (number * 100 + (number >> 16)) & 0x0000FFFF0000FFFFull;
    number = (number * 10000 + (number >> 32)) & 0xFFFFFFFFull;
    const std::int64_t signed_number =
        negative ? -static_cast<std::int64_t>(number) : static_cast<std::int64_t>(number);
    if (signed_number < INT16_MIN || signed_number > INT16_MAX) return nullptr;
    value = static_cast<std::int16_t>(signed_number);
    return p + digits;
  }

 private:
  static constexpr std::size_t ring_size = 32;  // a power of two above `distance`
  static constexpr std::uint32_t recheck_interval = 4096;

  enum class kind : std::uint8_t { other, add, del };
  struct coming_line {
    std::uint32_t start;  // where the line starts in the input buffer
    std::int16_t value;
    kind what;
  };

  // Empties the ring and scans on from the reader, when the tree is one whose changes wait
  // for memory (asked again every time, as the tree may have shrunk or been cleared); else
  // the scan rests for a while.
  bool start_again(const text_file& script) {
    head_ = tail_ = 0;
    scan_at_ = script.input_position;
    active_ = changes_wait_for_memory(tree_);
    lines_to_recheck_ = recheck_interval;
    return active_;
  }

  // Scans the line at `scan_at_` when it ends within the buffer, and takes its first step.
  bool scan_line(const text_file& script) {
    const char* buffer = script.input.get();
    const char* p = buffer + scan_at_;
    const char* end = buffer + script.input_end;
    coming_line& line = ring_[tail_ % ring_size];
    line.start = static_cast<std::uint32_t>(scan_at_);
    line.what = kind::other;
    // "add -" and the eight bytes that the number is read from: only a line near the end of
    // the buffer is passed over for want of room.
    if (end - p >= 13) {
      std::uint32_t keyword;
      std::memcpy(&keyword, p, sizeof keyword);
      const bool add = keyword == four_bytes("add ");
      if (add || keyword == four_bytes("del ")) {
        std::int16_t value;
        if (const char* after = read_value(p + 4, value)) {
          line.what = add ? kind::add : kind::del;
          line.value = value;
          read_ahead_entry(tree_, value);
          p = after;
        }
      }
    }
    while (p < end && *p != '\r') ++p;
    if (p >= end) return false;  // the line goes on past the buffer
    ++p;
    if (p < end && *p == '\n') ++p;
    scan_at_ = static_cast<std::size_t>(p - buffer);
    ++tail_;
    return true;
  }

  static constexpr std::uint32_t four_bytes(const char (&text)[5]) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(text[i]);
    return word;
  }

  void second_step(const coming_line& line) const {
    if (line.what == kind::add) read_ahead_add_node(tree_, line.value);
    if (line.what == kind::del) read_ahead_del_node(tree_, line.value);
  }

  const search_tree& tree_;
  bool active_ = false;
  std::uint32_t lines_to_recheck_ = 1;
  std::array<coming_line, ring_size> ring_{};
  std::size_t head_ = 0;  // the ring's next line is the reader's next
  std::size_t tail_ = 0;
  std::size_t scan_at_ = 0;  // where the next line to scan starts in the buffer
};
