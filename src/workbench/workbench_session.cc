#include "workbench/workbench_session.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "modes/exercise/script_results.h"
#include "modes/operations/deletion_rule_choice.h"
#include "modes/operations/operation_table.h"
#include "modes/operations/script_command.h"
#include "modes/script_driver.h"
#include "runtime/text_file.h"
#include "tree/search_tree.h"

namespace {

const std::string script_path = "/workbench/script";
const std::string result_path = "/workbench/results";

std::size_t frames_window = default_frames_window;

// Made at the session's first command, after the page has given its settings: the deletion
// rule is the tree's for the whole session, as it is for a run of the program.
std::unique_ptr<search_tree>& session_tree() {
  static std::unique_ptr<search_tree> tree = [] {
    auto made = std::make_unique<search_tree>();
    made->rule = chosen_deletion_rule();
    return made;
  }();
  return tree;
}

// The numbers of the lines of the script file that name a keyword, as script mode reads them.
std::vector<std::uint32_t> command_line_numbers() {
  std::vector<std::uint32_t> numbers;
  text_file script;
  open_for_reading(script, script_path, "the script");
  std::string line;
  std::uint32_t line_number = 0;
  while (!at_end_of_file(script)) {
    read_line(script, line);
    ++line_number;
    if (find_keyword(split_script_line(line).command) != nullptr) numbers.push_back(line_number);
  }
  close_file(script);
  return numbers;
}

// Where line `line_number` (from 1) of `text` starts: a carriage return ends a line, and one
// line feed right behind it belongs to that end.
std::size_t line_start(std::string_view text, std::uint32_t line_number) {
  std::size_t at = 0;
  for (std::uint32_t line = 1; line < line_number && at < text.size(); ++line) {
    const std::size_t end = text.find('\r', at);
    if (end == std::string_view::npos) return text.size();
    at = end + 1;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return at;
}

// Runs the first `commands` commands of the script file on the session's tree without
// pictures, appending their result lines to `results`.
void run_without_frames(std::size_t commands, std::string& results) {
  script_results run;
  if (start_script_results(run, script_path) != 0) return;
  std::swap(run.tree, session_tree());
  script_result result;
  for (std::size_t i = 0; i < commands && next_script_result(run, result); ++i) {
    results.append(result.line);
    results.append("\r\n");
  }
  std::swap(run.tree, session_tree());
  finish_script_results(run);
}

// Runs the script file as script mode does, appending its result lines to `results`.
void run_with_frames(std::string& results) {
  script_driver(*session_tree(), script_path, result_path);
  results.append(read_whole_file(result_path));
}

// How many of the last of `commands` draw frames: the frames window, or fewer where the tree
// is large (as large as it may become: the tree now and a node more for every command).
std::size_t frames_for(std::size_t commands) {
  const std::uint64_t largest_tree = session_tree()->nodes.live() + commands + 1;
  const std::uint64_t affordable = std::max<std::uint64_t>(1, nodes_drawn_per_text / largest_tree);
  return static_cast<std::size_t>(std::min<std::uint64_t>(frames_window, affordable));
}

}  // namespace

void set_frames_window(std::size_t commands) {
  frames_window = commands == 0 ? 1 : commands;
}

std::string run_on_session(std::string_view text, std::vector<std::uint32_t>& command_lines) {
  std::string results;
  write_whole_file(script_path, text);
  command_lines = command_line_numbers();
  const std::vector<std::uint32_t>& commands = command_lines;
  const std::size_t framed = frames_for(commands.size());
  if (commands.size() > framed) {
    const std::size_t unframed = commands.size() - framed;
    run_without_frames(unframed, results);
    write_whole_file(script_path, text.substr(line_start(text, commands[unframed])));
  }
  run_with_frames(results);
  return results;
}

void write_whole_file(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string read_whole_file(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char block[1 << 14];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  std::fclose(file);
  return bytes;
}
