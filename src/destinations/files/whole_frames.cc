#include "destinations/files/whole_frames.h"

#include <stdio_ext.h>
#include <unistd.h>

void whole_frames::mark(std::FILE* file) {
  const long length = std::ftell(file);
  if (length >= 0) marks_.push_back(length);
}

bool whole_frames::cut_back(std::FILE* file) {
  if (marks_.empty()) return false;
  // The bytes that did not reach the file are dropped rather than tried again.
  __fpurge(file);
  std::clearerr(file);
  const long length = marks_.back();
  return ::ftruncate(::fileno(file), length) == 0 && std::fseek(file, length, SEEK_SET) == 0;
}

bool whole_frames::drop_last_frame(std::FILE* file) {
  if (marks_.size() < 2) return false;
  marks_.pop_back();
  return cut_back(file);
}
