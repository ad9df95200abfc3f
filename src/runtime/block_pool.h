// Memory blocks of one record type, got and given back one at a time. Blocks live in chunks
// that are never moved, so a block is named by a 32-bit number instead of a pointer (which
// keeps records small), and growing never copies. Number 0 names no block.
//
// The system is asked to back the chunks with large (2 MiB) pages but for the first: a large
// tree is read at random all over its store, and with small pages nearly every read of a node
// would also have to look up its page's address first. Memory is still only taken as it is
// used, in small pages up to the first 2 MiB of nodes (104,857 of 20 bytes), then in large ones.
#pragma once

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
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
    if (next_unused_ == none) {
      run_time_stop(stop_code::heap_overflow, "out of memory: the tree holds all the nodes it can");
    }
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
    for (T* chunk : chunks_) ::munmap(chunk, chunk_bytes);
    if (run_left_ > 0) ::munmap(run_next_, run_left_ * chunk_bytes);
    run_left_ = 0;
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

  block_pool() = default;
  block_pool(const block_pool&) = delete;
  block_pool& operator=(const block_pool&) = delete;
  ~block_pool() { give_back_all(); }

 private:
  static constexpr unsigned chunk_shift = 16;
  static constexpr number chunk_size = number{1} << chunk_shift;
  static constexpr number chunk_mask = chunk_size - 1;
  static constexpr std::size_t max_chunks = std::size_t{1} << (32 - chunk_shift);
  static constexpr std::size_t chunk_bytes = sizeof(T) << chunk_shift;
  static constexpr std::size_t large_page = std::size_t{2} << 20;

  // Chunks are mapped eight at a time, ten mebibytes that start on a large page boundary, so
  // that large pages can back all of them; when there is no room for that, one at a time.
  static constexpr std::size_t chunks_per_run = 8;
  static constexpr std::size_t run_bytes = chunk_bytes * chunks_per_run;

  void add_chunk() {
    if (chunks_.size() == max_chunks) run_time_stop(stop_code::heap_overflow, "out of memory");
    chunks_.reserve(chunks_.size() + 1);  // before the mapping, which nothing would unmap
    if (run_left_ == 0) map_run();
    char* chunk = run_next_;
    if (run_left_ > 0) {
      run_next_ += chunk_bytes;
      --run_left_;
    } else {
      void* alone = map(chunk_bytes);
      if (alone == MAP_FAILED) run_time_stop(stop_code::heap_overflow, "out of memory");
      chunk = static_cast<char*>(alone);
    }
    chunks_.push_back(reinterpret_cast<T*>(chunk));
  }

  // Maps the next run of chunks on a large page boundary: a large page more is mapped, and
  // what lies before the first boundary and after the run is unmapped again. The pages are
  // only touched, and so only counted, when used. Leaves no run when there is no room.
  void map_run() {
#ifdef __EMSCRIPTEN__
    // WebAssembly's memory has no large pages, and its mmap fills every page it maps at once
    // and cannot give back part of a mapping: there each chunk is mapped alone.
    return;
#endif
    void* region = map(run_bytes + large_page);
    if (region == MAP_FAILED) return;
    char* start = static_cast<char*>(region);
    std::size_t before =
        (large_page - reinterpret_cast<std::uintptr_t>(start) % large_page) % large_page;
    if (before != 0) ::munmap(start, before);
    ::munmap(start + before + run_bytes, large_page - before);
    // A wish (small pages also serve), and not for the first large page of the store: a small
    // tree would take a whole large page, and its pages' addresses all fit the cache anyway.
    char* from = chunks_.empty() ? start + before + large_page : start + before;
    ::madvise(from, static_cast<std::size_t>(start + before + run_bytes - from), MADV_HUGEPAGE);
    run_next_ = start + before;
    run_left_ = chunks_per_run;
  }

  static void* map(std::size_t bytes) {
    return ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }

  std::vector<T*> chunks_;
  char* run_next_ = nullptr;  // the mapped chunks of the last run not yet in use
  std::size_t run_left_ = 0;
  number free_chain_ = none;
  number next_unused_ = 1;  // block 0 is never handed out: its number means none
  std::uint64_t live_ = 0;
};
