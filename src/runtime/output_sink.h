// A buffered writer on a file descriptor. Standard output has one sink shared by the console
// and a result file without a name, so their lines keep their order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// Buffered output to one file descriptor (or kept in memory); a failed write ends the program
// with its stop code.
class output_sink {
 public:
  // Takes `fd` (not owned) and registers the sink so that every end of the program flushes it.
  // `name` is what a failed write calls the output ("the result file r.txt").
  output_sink(int fd, std::string name);
  // A sink that keeps everything written to it in memory, for a reader in the same program
  // (the exercise grader reads each result line back); nothing reaches a file descriptor.
  struct in_memory_t {};
  explicit output_sink(in_memory_t);
  // A sink that hands its blocks on to `onward` (drops them when it is null) and keeps a copy
  // of the first `keep_at_most` bytes in `kept`, for text that the program also shows
  // elsewhere. Not registered for the end of the program: flush it before it goes.
  output_sink(output_sink* onward, std::string& kept, std::size_t keep_at_most);
  ~output_sink();
  output_sink(const output_sink&) = delete;
  output_sink& operator=(const output_sink&) = delete;

  // Appends `text`; hands full blocks to the system.
  void write(std::string_view text) {
    if (text.size() <= capacity_ - used_) {
      text.copy(buffer_ + used_, text.size());
      used_ += text.size();
    } else {
      write_slow(text);
    }
  }
  // Appends the first `length` (at most 8) bytes of `bytes`, lowest byte first. The whole word
  // is stored where it fits, which is cheaper than copying a length known only at run time.
  void write_word(std::uint64_t bytes, std::size_t length) {
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    if (capacity_ - used_ >= sizeof bytes) {
      std::memcpy(buffer_ + used_, &bytes, sizeof bytes);
      used_ += length;
    } else {
      char text[sizeof bytes];
      std::memcpy(text, &bytes, sizeof bytes);
      write_slow({text, length});
    }
  }
  // Appends one character.
  void put(char c) {
    if (used_ == capacity_) flush();
    buffer_[used_++] = c;
  }
  // Hands everything held to the system; a failure ends the program through the run-time stop.
  void flush();
  // Hands everything held to the system, ignoring failures (used while the program ends).
  void flush_quietly();
  // The file descriptor written to (-1 for a sink in memory).
  int fd() const { return fd_; }
  // A sink in memory: appends everything written since the last call to `out` and forgets it.
  void move_written_to(std::string& out);

  // Flushes every live sink quietly; called at every end of the program.
  static void flush_all_quietly();

 private:
  void write_slow(std::string_view text);
  // Ends the program for the write that failed with `error`.
  [[noreturn]] void stop_for(int error);
  // Writes `length` bytes; returns 0 or the errno of the failure.
  int write_out(const char* data, std::size_t length);

  static constexpr std::size_t capacity_ = 1 << 16;
  // The live sinks form a list through the sinks themselves, so that every sink the program
  // makes is flushed at its end, however many there are, with no table that could be full.
  // Only sinks on a file descriptor are in it: the others hold nothing to lose at the end.
  static output_sink* first_live_;
  // Takes this sink out of the list of live sinks.
  void unlink_live();
  output_sink* previous_live_ = nullptr;
  output_sink* next_live_ = nullptr;
  int fd_;
  std::unique_ptr<std::string> memory_;  // only in a sink in memory: what flushes have handed on
  output_sink* onward_ = nullptr;        // where the blocks go instead of `fd_`
  std::string* kept_ = nullptr;          // set for a sink that keeps what it is given
  std::size_t keep_at_most_ = 0;
  std::string name_;
  bool failed_ = false;
  std::size_t used_ = 0;
  char* buffer_;
};

// The sink of standard output.
output_sink& standard_output();
