// Memory blocks of one record type, got and given back one at a time. Blocks live in chunks
// that are never moved, so a block is named by a 32-bit number instead of a pointer (which
// keeps records small), and growing never copies. Number 0 names no block.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "runtime/stops.h"

// A store of blocks of type T; exhausted memory ends the program with the heap stop (203).
template <typename T>
class block_pool {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= sizeof(std::uint32_t));

 public:
  using number = std::uint32_t;
  static constexpr number none = 0;

  // The block named `n` (never none).
  T& operator[](number n) { return chunks_[n >> chunk_shift][n & chunk_mask]; }
  const T& operator[](number n) const { return chunks_[n >> chunk_shift][n & chunk_mask]; }

  // A new block, its contents unset.
  number get() {
    if (free_chain_ != none) {
      number n = free_chain_;
      std::memcpy(&free_chain_, &(*this)[n], sizeof free_chain_);
      ++live_;
      return n;
    }
    if (next_unused_ == none) run_time_stop(stop_code::heap_overflow);  // all numbers used
    if ((next_unused_ >> chunk_shift) == chunks_.size()) add_chunk();
    ++live_;
    return next_unused_++;
  }

  // Gives the block `n` back for reuse.
  void give_back(number n) {
    std::memcpy(&(*this)[n], &free_chain_, sizeof free_chain_);
    free_chain_ = n;
    --live_;
  }

  // Gives every block back at once and returns the chunks to the system.
  void give_back_all() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    free_chain_ = none;
    next_unused_ = 1;
    live_ = 0;
  }

  // The number of blocks in use.
  std::uint64_t live() const { return live_; }
  // One more than the highest block number handed out so far.
  number end() const { return next_unused_; }

 private:
  static constexpr unsigned chunk_shift = 16;
  static constexpr number chunk_size = number{1} << chunk_shift;
  static constexpr number chunk_mask = chunk_size - 1;
  static constexpr std::size_t max_chunks = std::size_t{1} << (32 - chunk_shift);

  void add_chunk() {
    if (chunks_.size() == max_chunks) run_time_stop(stop_code::heap_overflow);
    // Default-initialised: the pages are only touched, and so only counted, when used.
    T* chunk = new (std::nothrow) T[chunk_size];
    if (chunk == nullptr) run_time_stop(stop_code::heap_overflow);
    chunks_.emplace_back(chunk);
  }

  std::vector<std::unique_ptr<T[]>> chunks_;
  number free_chain_ = none;
  number next_unused_ = 1;  // block 0 is never handed out: its number means none
  std::uint64_t live_ = 0;
};
