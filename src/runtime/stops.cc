#include "runtime/stops.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/messages.h"

namespace {

std::uint32_t stop_place = 0;
std::array<void (*)(), static_cast<std::size_t>(end_hook_slot::count)> end_hooks{};
std::array<void (*)(), static_cast<std::size_t>(closing_note_slot::count)> closing_notes{};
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

// Whether an end tells the closing notes: Ctrl-Break ends with its caret alone.
enum class closing { with_notes, quietly };

// Runs the end hooks once, writes the stop's message and then tells why and the closing
// notes; a second end reached from inside a hook exits at once.
[[noreturn]] void finish(int code, const char* message, std::size_t length,
                         std::string_view explanation = {}, closing notes = closing::with_notes) {
  if (ending) ::_exit(code);
  ending = true;
  for (void (*hook)() : end_hooks) {
    if (hook != nullptr) hook();
  }
  if (message != nullptr) write_all_to_stdout(message, length);
  if (!explanation.empty()) tell(explanation);
  if (notes == closing::with_notes) {
    for (void (*note)() : closing_notes) {
      if (note != nullptr) note();
    }
  }
  ::_exit(code);
}

// "Runtime error NNN at XXXX:XXXX." and a line end, in `message`; returns its length.
std::size_t format_stop_message(char (&message)[64], int code) {
  int length = std::snprintf(message, sizeof message, "Runtime error %03d at %04X:%04X.\r\n", code,
                             static_cast<unsigned>(stop_place >> 16),
                             static_cast<unsigned>(stop_place & 0xFFFFu));
  return static_cast<std::size_t>(length);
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

void add_closing_note(closing_note_slot slot, void (*note)()) {
  auto place = static_cast<std::size_t>(slot);
  assert(place < closing_notes.size());
  assert(closing_notes[place] == nullptr || closing_notes[place] == note);
  closing_notes[place] = note;
}

[[noreturn]] void run_time_stop(int code, std::string_view what, int error) {
  char message[64];
  const std::size_t length = format_stop_message(message, code);
  // Put together here, not by the caller, so that a stop for exhausted memory needs none.
  static char explanation[1024];
  int written =
      error == 0 ? std::snprintf(explanation, sizeof explanation, "%.*s",
                                 static_cast<int>(what.size()), what.data())
                 : std::snprintf(explanation, sizeof explanation, "%.*s: %s",
                                 static_cast<int>(what.size()), what.data(), std::strerror(error));
  std::size_t used = written < 0 ? 0 : static_cast<std::size_t>(written);
  if (used >= sizeof explanation) used = sizeof explanation - 1;
  finish(code, message, length, std::string_view(explanation, used));
}

[[noreturn]] void ctrl_break_stop() {
  static const char caret_c[] = "^C\r\n";
  finish(stop_code::ctrl_break, caret_c, sizeof caret_c - 1, {}, closing::quietly);
}

[[noreturn]] void end_program(int code, const char* console_line) {
  if (console_line == nullptr) finish(code, nullptr, 0);
  char message[256];
  int length = std::snprintf(message, sizeof message, "%s\r\n", console_line);
  finish(code, message, static_cast<std::size_t>(length));
}
