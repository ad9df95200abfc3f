#include "runtime/messages.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/console.h"

void tell(std::string_view message) {
  // Gathered into one write, without a buffer of its own: a stop for exhausted memory tells
  // through here too.
  static const char prefix[] = "bstbench: ";
  static const char line_end[] = "\r\n";
  struct iovec parts[3] = {{const_cast<char*>(prefix), sizeof prefix - 1},
                           {const_cast<char*>(message.data()), message.size()},
                           {const_cast<char*>(line_end), sizeof line_end - 1}};
  int first = 0;
  while (first < 3) {
    const ssize_t written = ::writev(STDERR_FILENO, parts + first, 3 - first);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to tell
    auto left = static_cast<std::size_t>(written);
    while (first < 3 && left >= parts[first].iov_len) left -= parts[first++].iov_len;
    if (first < 3) {
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
      parts[first].iov_len -= left;
    }
  }
}

void tell_after_console(std::string_view message) {
  console_flush();
  tell(message);
}
