// A result file for tests: created for writing in /tmp, closed and removed at the end.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/text_file.h"

class temporary_result_file {
 public:
  // Creates a new empty file whose name starts with `stem`.
  explicit temporary_result_file(const std::string& stem) {
    std::string name = "/tmp/" + stem + "_XXXXXX";
    int fd = ::mkstemp(name.data());
    ::close(fd);
    path = name;
    create_for_writing(file, path);
  }
  ~temporary_result_file() {
    close_file(file);
    std::remove(path.c_str());
  }
  temporary_result_file(const temporary_result_file&) = delete;
  temporary_result_file& operator=(const temporary_result_file&) = delete;

  // The file, open for writing.
  text_file file;
  // Where it is.
  std::string path;
};
