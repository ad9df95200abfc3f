// The functions the page calls in the program's code compiled to WebAssembly. Each takes its
// text as bytes at a place in the module's memory and leaves what it answers in `answer` (the
// standard output of the command it stands for) and `told` (its standard error), which the
// page reads through bstbench_answer and bstbench_told.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/check_command.h"
#include "app/grade_command.h"
#include "app/quiz_command.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "modes/exercise/number_stream.h"
#include "runtime/console.h"
#include "runtime/number_text.h"
#include "workbench/frame_collector.h"
#include "workbench/workbench_session.h"

namespace {

std::string answer;
std::string told;
std::vector<collected_frame> taken_frames;

const std::string standard_output_path = "/workbench/standard-output";
const std::string standard_error_path = "/workbench/standard-error";

std::string_view bytes_at(const char* data, std::size_t size) {
  return {data, size};
}

// Runs `command` with standard output and standard error going to files of the page's file
// system, and keeps what it wrote in `answer` and `told`; returns its exit status.
template <typename command_call>
int run_with_captured_streams(command_call command) {
  console_flush();
  const int out = ::open(standard_output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(standard_error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int saved_out = ::dup(STDOUT_FILENO);
  const int saved_err = ::dup(STDERR_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  const int status = command();
  console_flush();
  ::dup2(saved_out, STDOUT_FILENO);
  ::dup2(saved_err, STDERR_FILENO);
  for (int fd : {out, err, saved_out, saved_err}) ::close(fd);
  answer = read_whole_file(standard_output_path);
  told = read_whole_file(standard_error_path);
  return status;
}

// The words of `text` split at blanks, as a shell would hand simple options to the program.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// Calls an option's handler with `arguments` as its command-line arguments.
int call_with_arguments(int (*handler)(std::span<char* const>),
                        std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  return handler(std::span<char* const>(pointers.data(), pointers.size()));
}

}  // namespace

extern "C" {

// Makes the program's services ready, as its start does: standard input at its end (the
// pause of a paint returns at once, as it does for a script run with </dev/null), step frames
// for every command, and every drawing handed to the page.
EMSCRIPTEN_KEEPALIVE void bstbench_start() {
  const int nothing = ::open("/dev/null", O_RDONLY);
  ::dup2(nothing, STDIN_FILENO);
  ::close(nothing);
  ::mkdir("/workbench", 0700);
  // The files the user opens are checked in a folder of their own, under their own names.
  ::mkdir("/workbench/files", 0700);
  (void)::chdir("/workbench/files");
  ::setenv("BSTBENCH_FRAMES", "steps", 1);
  start_run_time_services();
  use_destination_opener(open_frame_collector);
}

// Sets one of the program's BSTBENCH_ settings (the layout, the deletion rule), before the
// first command reads it; the page starts a fresh module to change one later.
EMSCRIPTEN_KEEPALIVE void bstbench_setting(const char* name, const char* value) {
  const std::string_view known[] = {"BSTBENCH_LAYOUT", "BSTBENCH_DELETE"};
  for (std::string_view setting : known) {
    if (setting == name) ::setenv(name, value, 1);
  }
}

EMSCRIPTEN_KEEPALIVE void bstbench_frames_window(std::uint32_t commands) {
  set_frames_window(commands);
}

// Runs the script text on the session's tree; its result lines are the answer, and the
// numbers of the lines that wrote them (decimal, a blank after each) are told.
EMSCRIPTEN_KEEPALIVE void bstbench_run(const char* text, std::size_t size) {
  std::vector<std::uint32_t> command_lines;
  answer = run_on_session(bytes_at(text, size), command_lines);
  told.clear();
  for (std::uint32_t line : command_lines) {
    append_decimal(told, line);
    told += ' ';
  }
}

// Takes the frames drawn since the last call; returns how many there are.
EMSCRIPTEN_KEEPALIVE std::uint32_t bstbench_take_frames() {
  taken_frames = std::move(collected_frames());
  collected_frames().clear();
  return static_cast<std::uint32_t>(taken_frames.size());
}

// Frame `index` of those taken: its SVG picture is the answer, its caption (lines ended by LF)
// what is told.
EMSCRIPTEN_KEEPALIVE void bstbench_frame(std::uint32_t index) {
  answer.clear();
  told.clear();
  if (index >= taken_frames.size()) return;
  answer = taken_frames[index].svg;
  for (const std::string& line : taken_frames[index].caption) {
    told += line;
    told += '\n';
  }
}

// The pixels of frame `index` of those taken as red, green, blue and alpha bytes, row by row,
// for a canvas; null for a frame that keeps no pixels (its SVG picture is shown).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bstbench_frame_pixels(std::uint32_t index) {
  static std::vector<std::uint8_t> colours;
  if (index >= taken_frames.size() || taken_frames[index].pixels.empty()) return nullptr;
  colours.resize(taken_frames[index].pixels.size() * 4);
  std::size_t at = 0;
  for (std::uint8_t colour : taken_frames[index].pixels) {
    const rgb shade = palette_colour(colour);
    colours[at++] = shade.red;
    colours[at++] = shade.green;
    colours[at++] = shade.blue;
    colours[at++] = 255;
  }
  return colours.data();
}

// `bstbench --quiz OPTIONS`: returns its exit status.
EMSCRIPTEN_KEEPALIVE int bstbench_quiz(const char* options, std::size_t size) {
  std::vector<std::string> arguments = words_of(bytes_at(options, size));
  return run_with_captured_streams(
      [&] { return call_with_arguments(make_quiz_command, arguments); });
}

// `bstbench --grade EXERCISE ANSWERS` on the two texts: returns its exit status.
EMSCRIPTEN_KEEPALIVE int bstbench_grade(const char* exercise, std::size_t exercise_size,
                                        const char* answers, std::size_t answers_size) {
  write_whole_file("/workbench/exercise.script", bytes_at(exercise, exercise_size));
  write_whole_file("/workbench/answers.txt", bytes_at(answers, answers_size));
  std::vector<std::string> arguments = {"/workbench/exercise.script", "/workbench/answers.txt"};
  return run_with_captured_streams([&] { return call_with_arguments(grade_answers, arguments); });
}

// `bstbench --check` on the script text, under the name of the file it came from (in the
// current folder, which holds nothing else, so that the findings name the file as the user knows
// it).
EMSCRIPTEN_KEEPALIVE int bstbench_check(const char* script, std::size_t size, const char* name) {
  std::string path = name;
  if (path.empty() || path.find('/') != std::string::npos || path == "." || path == "..") {
    path = "script";
  }
  write_whole_file(path, bytes_at(script, size));
  std::vector<std::string> arguments = {path};
  return run_with_captured_streams([&] { return call_with_arguments(check_scripts, arguments); });
}

// A script of `count` adds of values from -999 to 999 drawn from the stream of `seed` (the
// exercises' stream, so that one seed gives one tree everywhere); the answer.
EMSCRIPTEN_KEEPALIVE void bstbench_random_adds(std::uint32_t count, const char* seed) {
  constexpr std::uint64_t largest = 999;
  number_stream numbers(std::strtoull(seed, nullptr, 10));
  answer.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    answer += "add ";
    append_decimal(answer, static_cast<std::int64_t>(numbers.below(2 * largest + 1)) -
                               static_cast<std::int64_t>(largest));
    answer += "\r\n";
  }
}

EMSCRIPTEN_KEEPALIVE const char* bstbench_answer() {
  return answer.data();
}
EMSCRIPTEN_KEEPALIVE std::uint32_t bstbench_answer_size() {
  return static_cast<std::uint32_t>(answer.size());
}
EMSCRIPTEN_KEEPALIVE const char* bstbench_told() {
  return told.data();
}
EMSCRIPTEN_KEEPALIVE std::uint32_t bstbench_told_size() {
  return static_cast<std::uint32_t>(told.size());
}

}  // extern "C"
