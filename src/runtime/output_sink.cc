#include "runtime/output_sink.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "runtime/io_errors.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

output_sink* output_sink::first_live_ = nullptr;

output_sink::output_sink(int fd, std::string name)
    : next_live_(first_live_), fd_(fd), name_(std::move(name)), buffer_(new char[capacity_]) {
  if (next_live_ != nullptr) next_live_->previous_live_ = this;
  first_live_ = this;
}

output_sink::output_sink(in_memory_t)
    : fd_(-1), memory_(std::make_unique<std::string>()), buffer_(new char[capacity_]) {}

output_sink::output_sink(output_sink* onward, std::string& kept, std::size_t keep_at_most)
    : fd_(-1),
      onward_(onward),
      kept_(&kept),
      keep_at_most_(keep_at_most),
      buffer_(new char[capacity_]) {}

output_sink::~output_sink() {
  if (fd_ >= 0) unlink_live();
  delete[] buffer_;
}

void output_sink::unlink_live() {
  if (previous_live_ != nullptr) {
    previous_live_->next_live_ = next_live_;
  } else {
    first_live_ = next_live_;
  }
  if (next_live_ != nullptr) next_live_->previous_live_ = previous_live_;
}

void output_sink::write_slow(std::string_view text) {
  flush();
  if (memory_ && text.size() >= capacity_) {
    memory_->append(text);
    return;
  }
  if (text.size() >= capacity_) {
    if (int error = write_out(text.data(), text.size()); error != 0) stop_for(error);
    return;
  }
  text.copy(buffer_, text.size());
  used_ = text.size();
}

void output_sink::flush() {
  if (used_ == 0) return;
  if (memory_) {
    memory_->append(buffer_, used_);
    used_ = 0;
    return;
  }
  int error = write_out(buffer_, used_);
  used_ = 0;
  if (error != 0) stop_for(error);
}

void output_sink::stop_for(int error) {
  failed_ = true;
  // A string would need memory that may be the very thing that ran out: the words are put
  // together in place.
  char what[512];
  int length = std::snprintf(what, sizeof what, "cannot write to %s", name_.c_str());
  std::size_t used = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof what - 1);
  run_time_stop(write_failure_code(error), std::string_view(what, used), error);
}

void output_sink::flush_quietly() {
  if (memory_) return;  // nothing there is lost when the program ends
  if (!failed_ && used_ > 0) write_out(buffer_, used_);
  used_ = 0;
}

void output_sink::move_written_to(std::string& out) {
  if (!memory_->empty()) {
    out.append(*memory_);
    memory_->clear();
  }
  out.append(buffer_, used_);
  used_ = 0;
}

int output_sink::write_out(const char* data, std::size_t length) {
  if (kept_ != nullptr) {
    if (kept_->size() < keep_at_most_) {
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
    if (written == 0) return EIO;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return 0;
}

void output_sink::flush_all_quietly() {
  for (output_sink* sink = first_live_; sink != nullptr; sink = sink->next_live_) {
    if (sink != &standard_output()) sink->flush_quietly();
  }
  standard_output().flush_quietly();
}

output_sink& standard_output() {
  static output_sink sink(STDOUT_FILENO, "standard output");
  return sink;
}
