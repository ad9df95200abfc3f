#include "runtime/console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "runtime/io_errors.h"
#include "runtime/keyboard_echo.h"
#include "runtime/line_editor.h"
#include "runtime/number_text.h"
#include "runtime/output_sink.h"
#include "runtime/signals.h"
#include "runtime/standard_streams.h"
#include "runtime/stops.h"
#include "runtime/terminal_mode.h"

namespace {

constexpr std::size_t max_number_run = 32;
constexpr int idle_interval_ms = 20;
// How long an Esc that ends a read waits for the rest of a key: a cursor key's bytes can come
// in two reads (over a network), and the Esc alone would clear the line and the rest be typed.
constexpr int rest_of_key_wait_ms = 50;
// What read_input returns when the idle hook ended the wait in place of a typed Enter.
constexpr std::size_t enter_elsewhere = static_cast<std::size_t>(-1);

// Console input that is not a terminal, read in blocks.
struct piped_input {
  char buffer[4096];
  std::size_t position = 0;
  std::size_t end = 0;
  bool ended = false;
  bool skip_line_feed = false;  // a CR ended the last line; an LF right behind it belongs to it
};

piped_input piped;
std::string current_line;
std::size_t line_position = 0;
bool line_pending = false;
int input_terminal = -1;
int output_terminal = -1;

console_idle_hook idle_hook = nullptr;
console_key_filter key_filter = nullptr;

void out_of_memory() {
  run_time_stop(stop_code::heap_overflow, "out of memory");
}

void end_hook_flush() {
  output_sink::flush_all_quietly();
}

// Acts on a signal that cut a wait for keys short. The terminal gets its own settings back
// first; when the program goes on (after a stop and continue), the wait goes on in raw mode.
void act_on_signal_while_waiting() {
  bool was_raw = in_raw_mode();
  leave_raw_mode();
  act_on_pending_signal();
  if (was_raw) enter_raw_mode();
}

// Runs the idle hook until input is ready (or polling fails, which the read then reports);
// true when the hook asked to end the wait.
bool idle_until_input() {
  for (;;) {
    if (idle_hook()) return true;
    wait_outcome outcome = wait_for_descriptor(STDIN_FILENO, false, idle_interval_ms);
    if (outcome == wait_outcome::ready) return false;
    if (outcome == wait_outcome::signal) act_on_signal_while_waiting();
  }
}

// Reads into `buffer`; 0 at the end of input, `enter_elsewhere` when the idle hook ended the
// wait. Signals that arrive while waiting are acted on.
std::size_t read_input(char* buffer, std::size_t size) {
  if (idle_hook != nullptr && idle_until_input()) return enter_elsewhere;
  for (;;) {
    // The read only starts once input is there, so a signal that comes first is not slept
    // through.
    if (wait_for_descriptor(STDIN_FILENO, false, -1) == wait_outcome::signal) {
      act_on_signal_while_waiting();
      continue;
    }
    ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // Cut short by a signal, or input that another program made non-blocking and that another
    // reader emptied first: the wait above deals with both.
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    const int error = errno;
    run_time_stop(read_failure_code(error), "cannot read the keyboard (standard input)", error);
  }
}

bool read_piped_byte(char& c) {
  if (piped.position == piped.end) {
    if (piped.ended) return false;
    piped.end = read_input(piped.buffer, sizeof piped.buffer);
    piped.position = 0;
    if (piped.end == enter_elsewhere) {
      piped.end = 0;
      piped.skip_line_feed = false;  // this Enter is no CR whose LF is still to come
      c = '\n';
      return true;
    }
    if (piped.end == 0) {
      piped.ended = true;
      return false;
    }
  }
  c = piped.buffer[piped.position++];
  return true;
}

bool read_piped_line(std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (read_piped_byte(c)) {
    if (piped.skip_line_feed) {
      piped.skip_line_feed = false;
      if (c == '\n') continue;
    }
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      piped.skip_line_feed = true;
      return true;
    }
    if (line.size() < max_keyboard_line) line += c;
  }
  return any;
}

// Keys read from the terminal but not yet fed to the editor (typed ahead of an Enter).
std::string typed_ahead;

// True when the editor holds an Esc that may start a key and more keys come within the wait:
// then the burst goes on with them instead of ending at the Esc.
bool rest_of_key_follows(const line_editor& editor) {
  if (!editor.awaits_rest_of_key()) return false;
  return wait_for_descriptor(STDIN_FILENO, false, rest_of_key_wait_ms) == wait_outcome::ready;
}

bool read_terminal_line(std::string& line) {
  line_editor editor(keyboard_key_encoding());
  std::string echo;
  enter_raw_mode();
  for (;;) {
    if (typed_ahead.empty()) {
      char keys[64];
      std::size_t got = read_input(keys, sizeof keys);
      enter_raw_mode();  // a signal acted on while waiting may have left raw mode
      if (got == enter_elsewhere) {
        keys[0] = '\r';
        got = 1;
      }
      if (got == 0) {
        leave_raw_mode();
        return false;
      }
      typed_ahead.assign(keys, got);
      if (key_filter != nullptr) {
        key_filter(typed_ahead);
        if (typed_ahead.empty()) continue;
      }
    }
    std::size_t used = 0;
    key_outcome outcome = key_outcome::editing;
    while (used < typed_ahead.size() && outcome == key_outcome::editing) {
      outcome = editor.feed(static_cast<unsigned char>(typed_ahead[used++]), echo);
    }
    typed_ahead.erase(0, used);
    if (typed_ahead.empty() && !rest_of_key_follows(editor)) editor.end_of_burst(echo);
    write_keyboard_echo(echo);
    echo.clear();
    if (outcome == key_outcome::ctrl_break) {
      leave_raw_mode();
      ctrl_break_stop();
    }
    console_flush();
    if (outcome == key_outcome::line_done) {
      leave_raw_mode();
      line = editor.line();
      return true;
    }
  }
}

}  // namespace

void start_run_time_services() {
  keep_standard_streams_apart();
  // The console's buffer is taken now: taken first at a stop for exhausted memory, it would
  // fail and lose both the result lines and the stop's message.
  standard_output();
  std::set_new_handler(out_of_memory);
  install_signal_handlers();
  add_end_hook(end_hook_slot::output_sinks, end_hook_flush);
  add_end_hook(end_hook_slot::terminal_mode, leave_raw_mode);
}

void set_console_idle_hook(console_idle_hook hook) {
  idle_hook = hook;
}

void set_console_key_filter(console_key_filter filter) {
  key_filter = filter;
}

bool console_input_is_terminal() {
  if (input_terminal < 0) input_terminal = ::isatty(STDIN_FILENO) ? 1 : 0;
  return input_terminal == 1;
}

bool console_output_is_terminal() {
  if (output_terminal < 0) output_terminal = ::isatty(STDOUT_FILENO) ? 1 : 0;
  return output_terminal == 1;
}

void console_write(std::string_view text) {
  standard_output().write(text);
}

void console_line_end() {
  standard_output().write("\r\n");
}

void console_write_line(std::string_view text) {
  console_write(text);
  console_line_end();
}

void console_flush() {
  standard_output().flush();
}

bool read_console_line(std::string& line) {
  console_flush();
  act_on_pending_signal();
  return console_input_is_terminal() ? read_terminal_line(line) : read_piped_line(line);
}

number_entry console_read_number_entry() {
  for (;;) {
    if (!line_pending) {
      if (!read_console_line(current_line)) {
        run_time_stop(stop_code::device_read_fault,
                      "console input ended while a number was expected");
      }
      line_position = 0;
      line_pending = true;
    }
    while (line_position < current_line.size() &&
           (current_line[line_position] == ' ' || current_line[line_position] == '\t')) {
      ++line_position;
    }
    if (line_position == current_line.size()) {
      line_pending = false;  // an empty or blank line: wait for the next one
      continue;
    }
    std::size_t start = line_position;
    const std::size_t end = std::min(current_line.size(), start + max_number_run);
    // The number is the run of visible characters, of which at most `max_number_run` count.
    while (line_position < end) {
      if (static_cast<unsigned char>(current_line[line_position]) <= ' ') break;
      ++line_position;
    }
    number_entry entry;
    entry.text.assign(current_line, start, line_position - start);
    std::int32_t number = 0;
    if (!parse_number_text(entry.text, number)) return entry;
    entry.value = low_16_bits(number);
    entry.verdict =
        entry.value == number ? number_entry_verdict::number : number_entry_verdict::beyond_16_bits;
    return entry;
  }
}

std::int16_t console_read_number() {
  number_entry entry = console_read_number_entry();
  if (entry.verdict == number_entry_verdict::no_number) {
    run_time_stop(stop_code::invalid_numeric_format,
                  refused_entry_words(entry) +
                      "; with BSTBENCH_ASK_AGAIN=1 the menu asks again instead of stopping");
  }
  return entry.value;
}

std::string refused_entry_words(const number_entry& entry) {
  constexpr std::string_view expected = " (a whole number from -32768 to 32767 was expected)";
  if (entry.verdict == number_entry_verdict::beyond_16_bits) {
    return entry.text + " is beyond the range" + std::string(expected);
  }
  return "\"" + entry.text + "\" is no number" + std::string(expected);
}

void console_discard_line() {
  line_pending = false;
}

void wait_for_enter() {
  console_flush();
  if (line_pending) {
    line_pending = false;
    return;
  }
  std::string discarded;
  read_console_line(discarded);
}

void clear_screen() {
  if (console_output_is_terminal()) console_write("\x1b[H\x1b[2J");
}
