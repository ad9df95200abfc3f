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

// The work that must happen at every end of the program, one slot for each part of the program
// that has some, in the order in which it runs: the table of hooks has exactly one place for
// each, so no hook the program registers can find it full.
enum class end_hook_slot {
  output_sinks,   // what the output sinks hold is handed to the system
  terminal_mode,  // the terminal gets its own settings back
  graphics,       // the graphics facility lets its driver go
  driver_module,  // the loadable driver module completes a file that spans the whole run
  replay_page,    // the replay page gets its closing tags
  harness,        // a program built around the workbench (the fuzzers) learns of the end
  count
};

// Has `hook` run at every end of the program, in the place of `slot`. Registering the same hook
// again changes nothing; a slot holds one hook (debug builds assert that no other hook is
// given the same slot). Hooks must not stop the program themselves.
void add_end_hook(end_hook_slot slot, void (*hook)());

// The lines on standard error that sum up a run, one slot for each part of the program that
// tells one, in the order in which they are told.
enum class closing_note_slot {
  unknown_option,  // a first argument that looked like an option named no file
  skipped_lines,   // lines of the script that did not run as written
  step_frames,     // step frames left out past the run's bound
  count
};

// Registers a closing note in the place of `slot`: a line on standard error that sums up the
// run, told at every end but Ctrl-Break, after the stop's message and its explanation, so the
// note is the last thing the user reads. A slot holds one note (debug builds assert it).
// Notes must not stop the program themselves.
void add_closing_note(closing_note_slot slot, void (*note)());
