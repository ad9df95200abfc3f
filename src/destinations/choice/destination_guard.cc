#include "destinations/choice/destination_guard.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/messages.h"
#include "runtime/run_files.h"

namespace {

// True when `path` is a pipe that the program itself reads from (its standard input, the pipe
// that wakes it at a signal), as /proc/self/fd/N names one: nobody else empties that pipe, so
// a picture written there would fill it and then wait for ever; on standard input it would
// even come back as typed lines.
bool is_a_pipe_read_here(const std::string& path) {
  struct stat target;
  if (::stat(path.c_str(), &target) != 0 || !S_ISFIFO(target.st_mode)) return false;
  std::error_code failed;
  for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd", failed)) {
    const int fd = std::atoi(link.path().filename().c_str());
    struct stat own;
    if (::fstat(fd, &own) != 0 || own.st_dev != target.st_dev || own.st_ino != target.st_ino) {
      continue;
    }
    const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
    if (access == O_RDONLY || access == O_RDWR) return true;
  }
  return false;
}

}  // namespace

bool destination_allowed(std::string_view setting, const std::string& path) {
  if (is_a_pipe_read_here(path)) {
    tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + path +
         " is a pipe that this run reads, and a picture there would wait for ever to be read; "
         "graphics is off");
    return false;
  }
  const std::string* role = run_file_named_by(path);
  if (role == nullptr) return true;
  tell("BSTBENCH_GRAPHICS=" + std::string(setting) + ": " + path + " is " + *role +
       " of this run, and a picture there would destroy it; graphics is off");
  return false;
}
