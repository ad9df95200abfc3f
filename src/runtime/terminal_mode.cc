/*
 * Saves the terminal settings on entering raw mode and restores them on leaving, with one flag
 * pairing the two calls.
 */
#include "runtime/terminal_mode.h"

#include <termios.h>
#include <unistd.h>

namespace {

struct termios saved_settings;
bool raw = false;

}  // namespace

void enter_raw_mode() {
  // A second call must not save raw settings over the original ones.
  if (raw || ::tcgetattr(STDIN_FILENO, &saved_settings) != 0) return;
  struct termios settings = saved_settings;
  settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  settings.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON));
  // A read blocks until one byte arrives, with no timeout.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) == 0) raw = true;
}

void leave_raw_mode() {
  if (!raw) return;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
  raw = false;
}

bool in_raw_mode() {
  return raw;
}
