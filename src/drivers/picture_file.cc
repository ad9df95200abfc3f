/*
 * Opens and closes picture files, reporting failures on standard error and returning null or false
 * for them.
 */
#include "drivers/picture_file.h"

#include <cerrno>
#include <cstring>

std::FILE* create_picture_file(const std::string& path, const char* kind, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) {
    std::fprintf(stderr, "bstbench: graphics %s %s: %s\r\n", kind, path.c_str(),
                 std::strerror(errno));
  }
  return file;
}

bool close_picture_file(std::FILE*& file, const std::string& path, const char* kind, bool written) {
  written = std::ferror(file) == 0 && written;
  // fclose stands first so that it runs even after a failed write; it also flushes, so a full disk
  // may show only here.
  written = std::fclose(file) == 0 && written;
  file = nullptr;
  if (!written) {
    std::fprintf(stderr, "bstbench: graphics %s %s could not be written\r\n", kind, path.c_str());
  }
  return written;
}
