// Ends of the program: the run-time stop with its message, Ctrl-Break, and the plain end.
// Every end first flushes what the output sinks hold and restores the terminal, so that no
// result line already written is lost and the shell gets its terminal back.
#pragma once

#include <cstdint>
#include <string_view>

// Stop codes of the run-time layer.
namespace stop_code {
constexpr int file_not_found = 2;
constexpr int path_not_found = 3;
constexpr int too_many_open_files = 4;
constexpr int access_denied = 5;
constexpr int disk_full = 101;
constexpr int invalid_numeric_format = 106;
constexpr int disk_write_protected = 150;
constexpr int device_write_fault = 160;
constexpr int device_read_fault = 161;
constexpr int stack_overflow = 202;
constexpr int heap_overflow = 203;
constexpr int ctrl_break = 255;
}  // namespace stop_code

// Writes "Runtime error NNN at XXXX:XXXX." and a line end to standard output, then one line on
// standard error that says why in plain words: `what` failed ("cannot open the script
// tree.txt"), then ": " and the system's reason for `error` when it is not 0; exits with
// `code`. Safe with memory exhausted: nothing is allocated on the way out.
[[noreturn]] void run_time_stop(int code, std::string_view what, int error = 0);

// Ctrl-Break: "^C" and a line end on the console, exit code 255, no stop message.
[[noreturn]] void ctrl_break_stop();

// Ends the program with `code`; `console_line`, when not null, is written first as a console
// line (used by the graphics facility's own stop).
[[noreturn]] void end_program(int code, const char* console_line = nullptr);

// Records where the program is, shown as the place of a stop message (the script line number
// in script mode, the menu pass in menu mode).
void set_stop_place(std::uint32_t place);

// Registers work that must happen at every end of the program, in registration order
// (flushing sinks, restoring the terminal). Hooks must not stop the program themselves.
void add_end_hook(void (*hook)());

// Registers a closing note: a line on standard error that sums up the run (what was skipped),
// told at every end but Ctrl-Break, after the stop's message and its explanation, so the note
// is the last thing the user reads. Notes must not stop the program themselves.
void add_closing_note(void (*note)());
