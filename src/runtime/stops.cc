#include "runtime/stops.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

std::uint32_t stop_place = 0;
std::array<void (*)(), static_cast<std::size_t>(end_hook_slot::count)> end_hooks{};
bool ending = false;

// How long the last message waits for room in an output that is not being read.
constexpr int message_wait_ms = 1000;

void write_all_to_stdout(const char* text, std::size_t length) {
  while (length > 0) {
    // A full pipe whose reader has stopped reading would keep the end waiting for ever.
    struct pollfd output = {STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&output, 1, message_wait_ms) <= 0) return;
    ssize_t written = ::write(STDOUT_FILENO, text, length);
    if (written <= 0) return;  // nothing more can be done for a closed or full output
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Runs the end hooks once; a second end reached from inside a hook exits at once.
[[noreturn]] void finish(int code, const char* message, std::size_t length) {
  if (ending) ::_exit(code);
  ending = true;
  for (void (*hook)() : end_hooks) {
    if (hook != nullptr) hook();
  }
  if (message != nullptr) write_all_to_stdout(message, length);
  ::_exit(code);
}

}  // namespace

void set_stop_place(std::uint32_t place) {
  stop_place = place;
}

void add_end_hook(end_hook_slot slot, void (*hook)()) {
  auto place = static_cast<std::size_t>(slot);
  assert(place < end_hooks.size());
  assert(end_hooks[place] == nullptr || end_hooks[place] == hook);
  end_hooks[place] = hook;
}

[[noreturn]] void run_time_stop(int code) {
  char message[64];
  int length = std::snprintf(message, sizeof message, "Runtime error %03d at %04X:%04X.\r\n", code,
                             static_cast<unsigned>(stop_place >> 16),
                             static_cast<unsigned>(stop_place & 0xFFFFu));
  finish(code, message, static_cast<std::size_t>(length));
}

[[noreturn]] void ctrl_break_stop() {
  static const char caret_c[] = "^C\r\n";
  finish(stop_code::ctrl_break, caret_c, sizeof caret_c - 1);
}

[[noreturn]] void end_program(int code, const char* console_line) {
  if (console_line == nullptr) finish(code, nullptr, 0);
  char message[256];
  int length = std::snprintf(message, sizeof message, "%s\r\n", console_line);
  finish(code, message, static_cast<std::size_t>(length));
}
