#include "destinations/files/picture_file.h"

#include <cerrno>
#include <cstring>

#include "runtime/messages.h"

std::FILE* create_picture_file(const std::string& path, const char* kind, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) {
    tell(std::string("graphics ") + kind + " " + path + ": " + std::strerror(errno));
  }
  return file;
}

bool close_picture_file(std::FILE*& file, const std::string& path, const char* kind, bool written) {
  written = std::ferror(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  file = nullptr;
  if (!written) {
    tell(std::string("graphics ") + kind + " " + path + " could not be written");
  }
  return written;
}
