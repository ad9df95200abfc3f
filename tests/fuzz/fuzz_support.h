// What the fuzz targets need around the program's own code: files in memory that the
// program opens by path, quiet standard streams, and a loud failure where the program would
// have ended.
#pragma once

#include <string>
#include <string_view>

// A file that lives in memory and has a path that open() accepts.
class memory_file {
 public:
  memory_file();
  ~memory_file();
  memory_file(const memory_file&) = delete;
  memory_file& operator=(const memory_file&) = delete;

  // Replaces the contents with `bytes`.
  void fill(std::string_view bytes);
  // The whole contents.
  std::string contents() const;
  // A path that names this file.
  const std::string& path() const { return path_; }
  // The descriptor that keeps the file alive.
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string path_;
};

// Prepares the process once: console input reads as ended (a pause for Enter returns at once
// instead of waiting at a terminal), the graphics facility draws into nothing, and any end of
// the program (a run-time stop) aborts, so that the fuzzer reports it with its input.
void prepare_fuzz_process();
