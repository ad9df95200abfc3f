// A buffered writer on a file descriptor. Standard output has one sink shared by the console
// and a result file without a name, so their lines keep their order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Buffered output to one file descriptor; a failed write ends the program with its stop code.
class output_sink {
 public:
  // Takes `fd` (not owned) and registers the sink so that every end of the program flushes it.
  explicit output_sink(int fd);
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
  // Appends one character.
  void put(char c) {
    if (used_ == capacity_) flush();
    buffer_[used_++] = c;
  }
  // Hands everything held to the system; a failure ends the program through the run-time stop.
  void flush();
  // Hands everything held to the system, ignoring failures (used while the program ends).
  void flush_quietly();
  // The file descriptor written to.
  int fd() const { return fd_; }

  // Flushes every live sink quietly; called at every end of the program.
  static void flush_all_quietly();

 private:
  void write_slow(std::string_view text);
  // Writes `length` bytes; returns 0 or the errno of the failure.
  int write_out(const char* data, std::size_t length);

  static constexpr std::size_t capacity_ = 1 << 16;
  int fd_;
  output_sink* onward_ = nullptr;  // where the blocks go instead of `fd_`
  std::string* kept_ = nullptr;    // set for a sink that keeps what it is given
  std::size_t keep_at_most_ = 0;
  bool failed_ = false;
  std::size_t used_ = 0;
  char* buffer_;
};

// The sink of standard output.
output_sink& standard_output();
