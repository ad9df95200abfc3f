#include "runtime/run_files.h"

#include <sys/stat.h>

#include <vector>

namespace {

// A file is the same file when its device and inode are, under whatever name.
struct run_file {
  dev_t device;
  ino_t inode;
  std::string role;
};

std::vector<run_file>& run_files() {
  static std::vector<run_file> files;
  return files;
}

}  // namespace

void register_run_file(int fd, const std::string& role) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  run_files().push_back({info.st_dev, info.st_ino, role});
}

const std::string* run_file_named_by(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return nullptr;
  for (const run_file& file : run_files()) {
    if (file.device == info.st_dev && file.inode == info.st_ino) return &file.role;
  }
  return nullptr;
}
