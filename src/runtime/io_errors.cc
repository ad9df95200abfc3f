#include "runtime/io_errors.h"

#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

// True when the folder that would hold `path` exists, so a missing name is a missing file
// rather than a missing path.
bool parent_folder_exists(const char* path) {
  std::string folder(path);
  std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return true;
  folder.resize(slash == 0 ? 1 : slash);
  struct stat info;
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int open_failure_code(int error, const char* path) {
  switch (error) {
    case ENOENT:
      return parent_folder_exists(path) ? stop_code::file_not_found : stop_code::path_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return stop_code::path_not_found;
    case EMFILE:
    case ENFILE:
      return stop_code::too_many_open_files;
    default:  // EACCES, EPERM, EISDIR, EROFS and the rest: the file is not accessible
      return stop_code::access_denied;
  }
}

int write_failure_code(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return stop_code::disk_full;
    case EROFS:
      return stop_code::disk_write_protected;
    default:
      return stop_code::device_write_fault;
  }
}

int read_failure_code(int) {
  return stop_code::device_read_fault;
}

wait_outcome wait_for_descriptor(int fd, bool for_writing, int timeout_ms) {
  if (signal_pending()) return wait_outcome::signal;
  struct pollfd watched[2] = {{fd, static_cast<short>(for_writing ? POLLOUT : POLLIN), 0},
                              {signal_wake_descriptor(), POLLIN, 0}};
  nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  int ready = ::poll(watched, count, timeout_ms);
  if (ready < 0) {
    // Any other failure of the wait shows up again in the read or write that follows it.
    return errno == EINTR ? wait_outcome::signal : wait_outcome::ready;
  }
  if (count == 2 && watched[1].revents != 0) {
    drain_signal_wakes();
    if (signal_pending()) return wait_outcome::signal;
  }
  if (watched[0].revents != 0) return wait_outcome::ready;
  return ready == 0 ? wait_outcome::timed_out : wait_outcome::signal;
}

bool wait_until_ready(int fd, bool for_writing) {
  return wait_for_descriptor(fd, for_writing, -1) == wait_outcome::ready;
}
