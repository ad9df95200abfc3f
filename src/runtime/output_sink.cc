/*
 * Gathers small pieces of output in a buffer and passes them on in blocks, to a descriptor or, for
 * a keeping sink, to a string and perhaps another sink. Flushes and oversized texts both go
 * through write_out, whose errno the caller turns into a stop or ignores. Descriptor sinks enter a
 * shared table, which the flush at the program's end walks.
 */
#include "runtime/output_sink.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "runtime/io_errors.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

std::array<output_sink*, 4> live_sinks{};

void register_sink(output_sink* sink) {
  for (auto& slot : live_sinks) {
    if (slot == nullptr) {
      slot = sink;
      return;
    }
  }
}

void unregister_sink(output_sink* sink) {
  for (auto& slot : live_sinks) {
    if (slot == sink) slot = nullptr;
  }
}

}  // namespace

output_sink::output_sink(int fd) : fd_(fd), buffer_(new char[capacity_]) {
  register_sink(this);
}

output_sink::output_sink(output_sink* onward, std::string& kept, std::size_t keep_at_most)
    : fd_(-1),
      onward_(onward),
      kept_(&kept),
      keep_at_most_(keep_at_most),
      buffer_(new char[capacity_]) {}

output_sink::~output_sink() {
  unregister_sink(this);
  delete[] buffer_;
}

void output_sink::write_slow(std::string_view text) {
  flush();
  if (text.size() >= capacity_) {
    if (int error = write_out(text.data(), text.size()); error != 0) {
      failed_ = true;
      run_time_stop(write_failure_code(error));
    }
    return;
  }
  // With 65,000 bytes held, 536 are free: a text of 1,000 bytes comes here, and after the flush it
  // starts the buffer anew.
  text.copy(buffer_, text.size());
  used_ = text.size();
}

void output_sink::flush() {
  if (used_ == 0) return;
  int error = write_out(buffer_, used_);
  // Emptied before the stop, so that a flush while the program ends cannot send this block again.
  used_ = 0;
  if (error != 0) {
    failed_ = true;
    run_time_stop(write_failure_code(error));
  }
}

void output_sink::flush_quietly() {
  if (!failed_ && used_ > 0) write_out(buffer_, used_);
  used_ = 0;
}

int output_sink::write_out(const char* data, std::size_t length) {
  if (kept_ != nullptr) {
    if (kept_->size() < keep_at_most_) {
      // With a limit of 100 and 90 kept, a block of 30 adds 10 here, while `onward_` still gets
      // all 30.
      kept_->append(data, std::min(length, keep_at_most_ - kept_->size()));
    }
    if (onward_ != nullptr) onward_->write({data, length});
    return 0;
  }
  while (length > 0) {
    ssize_t written = ::write(fd_, data, length);
    if (written < 0) {
      bool cut_short = false;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        cut_short = !wait_until_ready(fd_, true);
      } else if (errno == EINTR) {
        cut_short = true;
      } else {
        return errno;
      }
      if (cut_short && signal_pending()) {
        // Output that nobody reads can keep the write waiting: the signal ends the program,
        // and this sink is not tried again while it ends. A stop returns here to go on.
        failed_ = true;
        act_on_pending_signal();
        failed_ = false;
      }
      continue;
    }
    // No progress and no errno to go by: trying again could loop for ever.
    if (written == 0) return EIO;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return 0;
}

void output_sink::flush_all_quietly() {
  for (output_sink* sink : live_sinks) {
    // Standard output is in the table too; it is passed over here and flushed last.
    if (sink != nullptr && sink != &standard_output()) sink->flush_quietly();
  }
  standard_output().flush_quietly();
}

output_sink& standard_output() {
  static output_sink sink(STDOUT_FILENO);
  return sink;
}
