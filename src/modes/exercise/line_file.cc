/*
 * Writes text lines to a file and makes folders, reporting failures as errno values.
 */
#include "modes/exercise/line_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

int write_line_file(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return errno;
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputs("\r\n", file);
  }
  int error = std::ferror(file) ? (errno != 0 ? errno : EIO) : 0;
  // Buffered text may reach the disk only at closing, so fclose can fail first; an earlier error
  // is kept.
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

int make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return 0;
  const int error = errno;
  // EEXIST also covers a plain file, hence the check below.
  if (error != EEXIST) return error;
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}
