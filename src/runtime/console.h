// The console: standard input for the keyboard and standard output for the screen.
// Output is held in the standard output sink and handed out before every read, so a prompt is
// always visible when the program waits. When standard input is a terminal, lines are read in
// raw mode with the program's own line editor; otherwise a line ends at LF, CR or CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Makes the run-time services ready: signal handling, the ends of the program, memory.
void start_run_time_services();

// Writes `text` at the cursor.
void console_write(std::string_view text);
// Writes a carriage return and a line feed.
void console_line_end();
// Writes `text` and a line end.
void console_write_line(std::string_view text);
// Hands what the console holds to the screen; a failure ends the program.
void console_flush();

// Reads a number: passes over blanks, tabs and line ends (waiting for more lines), then reads
// the next run of up to 32 characters above the blank as a number text. A run that is no
// number stops the program with 106, the end of console input with 161. A number beyond 16
// bits gives its low 16 bits.
std::int16_t console_read_number();

// What a keyboard entry, read where a number is expected, turned out to be.
enum class number_entry_verdict {
  number,          // a number from -32768 to 32767
  beyond_16_bits,  // a number text whose value lies outside that range
  no_number,       // no number text (also one beyond 32 bits)
};

// One keyboard entry read where a number is expected: the verdict, the number (its low 16 bits
// beyond the range, 0 for no number) and the entry as typed.
struct number_entry {
  number_entry_verdict verdict = number_entry_verdict::no_number;
  std::int16_t value = 0;
  std::string text;
};

// Reads the next entry as console_read_number does, but never stops for an entry that is no
// number; the end of console input still stops with 161.
number_entry console_read_number_entry();

// Why `entry` is not a number the menu can take, in plain words:
// "\"abc\" is no number (a whole number from -32768 to 32767 was expected)".
std::string refused_entry_words(const number_entry& entry);
// Discards the rest of the current keyboard line, if one is pending.
void console_discard_line();
// Discards the rest of the pending keyboard line or, with nothing pending, a whole line.
// Returns at once when console input has ended.
void wait_for_enter();
// Clears the screen when standard output is a terminal.
void clear_screen();

// True when standard output is a terminal.
bool console_output_is_terminal();
// True when standard input is a terminal.
bool console_input_is_terminal();

// Reads one keyboard line into `line`; false when console input has ended.
bool read_console_line(std::string& line);

// Work that must go on while a console read waits for keys (a graphics window handling its
// events). Called about every 20 ms while no input is ready; when it returns true, the read
// goes on as if Enter had been typed. Null removes it.
using console_idle_hook = bool (*)();
void set_console_idle_hook(console_idle_hook hook);

// Keys read at a terminal while a line is read, handed over before the line editor takes them:
// the filter removes from `keys` those it acts on (the keys that scroll a picture during the
// pause). Null removes it.
using console_key_filter = void (*)(std::string& keys);
void set_console_key_filter(console_key_filter filter);
