#include "runtime/keyboard_echo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/console.h"
#include "runtime/io_errors.h"

namespace {

// The echo goes through the console.
constexpr int through_console = -1;
// Standard output is elsewhere and the keyboard's terminal cannot be written to.
constexpr int nowhere = -2;

bool output_is_the_keyboard_terminal() {
  struct stat input {};
  struct stat output {};
  if (!console_output_is_terminal() || ::fstat(STDIN_FILENO, &input) != 0 ||
      ::fstat(STDOUT_FILENO, &output) != 0) {
    return false;
  }
  return input.st_rdev == output.st_rdev;
}

// Where the echo goes. Standard input itself when it was opened for writing too, as a
// terminal that a shell hands on is; else the terminal opened again by its name.
int find_echo_target() {
  if (output_is_the_keyboard_terminal()) return through_console;
  int mode = ::fcntl(STDIN_FILENO, F_GETFL);
  if (mode >= 0 && (mode & O_ACCMODE) == O_RDWR) return STDIN_FILENO;
  char name[256];
  if (::ttyname_r(STDIN_FILENO, name, sizeof name) != 0) return nowhere;
  int terminal = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return terminal >= 0 ? terminal : nowhere;
}

// Writes all of `text` to `fd`, giving up at a failure or a signal.
void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_until_ready(fd, true)) return;
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void write_keyboard_echo(std::string_view echo) {
  static const int target = find_echo_target();
  if (echo.empty() || target == nowhere) return;
  if (target == through_console) {
    console_write(echo);
  } else {
    write_all(target, echo);
  }
}
