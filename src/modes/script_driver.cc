#include "modes/script_driver.h"

#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "modes/captioned_operation.h"
#include "modes/check/finding_text.h"
#include "modes/check/script_checker.h"
#include "modes/frame_caption.h"
#include "modes/operations/operation_table.h"
#include "modes/operations/script_command.h"
#include "modes/script_driver_read_ahead.h"
#include "runtime/messages.h"
#include "runtime/number_text.h"
#include "runtime/run_files.h"
#include "runtime/signals.h"
#include "runtime/stops.h"
#include "runtime/text_file.h"

namespace {

// Tells once per run, on standard error, that a line feed alone does not end a script line.
void hint_at_line_feeds(const std::string& script_path) {
  std::string hint =
      "hint: script lines end with CR LF; a line feed alone does not end a line "
      "(to convert: sed -i 's/\\r*$/\\r/' ";
  append_shell_word(hint, script_path);
  tell(hint + ")");
}

// Creating the result file empties it: when it is the script file itself, under this name or
// another, the script would be lost unread and an empty result would pass for success. The
// run stops as for a result file that may not be written, before anything is emptied.
void refuse_the_script_as_result(const text_file& script_file, const std::string& script_path,
                                 const std::string& result_path) {
  if (result_path.empty() || script_file.standard) return;
  struct stat script_info;
  struct stat result_info;
  if (::fstat(script_file.fd, &script_info) != 0 || !S_ISREG(script_info.st_mode)) return;
  if (::stat(result_path.c_str(), &result_info) != 0) return;
  if (script_info.st_dev == result_info.st_dev && script_info.st_ino == result_info.st_ino) {
    run_time_stop(stop_code::access_denied, "the result file " + result_path + " is the script " +
                                                script_path +
                                                " itself; creating it would empty the script");
  }
}

// The lines of the run that did not run as written, counted as the checker names them, for
// the note at the end of the run (also at a stop). One per run: the note is told from the end
// of the program, which takes no arguments.
struct skipped_lines {
  std::string script_path;
  line_checker checker;
  std::vector<script_finding> findings;
  std::uint64_t count = 0;
  std::uint32_t last_counted = 0;  // a line with several findings counts once
};

skipped_lines& skipped() {
  static skipped_lines lines;
  return lines;
}

// Counts each line that the findings just made name, once.
void count_findings() {
  skipped_lines& lines = skipped();
  for (const script_finding& finding : lines.findings) {
    if (finding.line_number == lines.last_counted) continue;
    lines.last_counted = finding.line_number;
    ++lines.count;
  }
  lines.findings.clear();
}

// Asks the checker about a line that may not run as written, whose read met a lone line feed
// or passed over the rest of a long line as told. The checker needs no more of the reader's
// facts to count the line. Out of line: script mode's loop stays as small as it was for the
// lines that run as written.
[[gnu::noinline]] void check_the_line(const std::string& line, std::uint32_t line_number,
                                      bool lone_line_feed, bool cut) {
  line_facts facts;
  facts.length = cut ? max_line_length + 1 : line.size();
  facts.lone_line_feed = lone_line_feed;
  skipped_lines& lines = skipped();
  lines.checker.line_number = line_number;
  lines.checker.line = line;
  check_line(lines.checker, facts, lines.findings);
  count_findings();
}

// "bstbench: 3 lines of tree.txt did not run as written; bstbench --check tree.txt shows them"
void tell_skipped_lines() {
  const skipped_lines& lines = skipped();
  if (lines.count == 0) return;
  std::string note = std::to_string(lines.count);
  note += lines.count == 1 ? " line of " : " lines of ";
  note += lines.script_path;
  note += " did not run as written";
  note += "; bstbench --check ";
  append_shell_word(note, lines.script_path);
  note += lines.count == 1 ? " shows it" : " shows them";
  tell(note);
}

// True when the line runs as written, so the checker could name nothing in it: a keyword alone,
// or a keyword, a blank and a number that fits 16 bits (a quick test that script mode makes for
// every line). `number` receives the number the line runs with. The command's length and the
// argument come apart, not as the split's pair: copying the pair whole made every line wait
// for its own stores.
bool runs_as_written(std::size_t line_length, std::size_t command_length, std::string_view argument,
                     const operation& chosen, std::int16_t& number) {
  const bool more_than_keyword = command_length < line_length;
  bool number_as_written = false;
  number = text_to_number(argument, number_as_written);
  if (chosen.number == needs_number::yes) return more_than_keyword && number_as_written;
  return !more_than_keyword || argument_number_text(argument).empty();
}

bool is_regular_file(const text_file& file) {
  struct stat info;
  return !file.standard && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode);
}

// When a Ctrl-Z ended the script before its end, counts the bytes it hides as the checker
// names them, behind line `line_number`. Only in a file: reading on in a pipe could wait for
// ever.
void count_what_a_ctrl_z_hides(text_file& script_file, std::uint32_t line_number) {
  if (script_file.input_exhausted || !is_regular_file(script_file)) return;
  skipped_lines& lines = skipped();
  lines.checker.line_number = line_number;
  check_after_ctrl_z(lines.checker, script_file, script_file.stopped_at_ctrl_z, lines.findings);
  count_findings();
}

}  // namespace

void script_driver(search_tree& tree_root, const std::string& script_path,
                   const std::string& result_path) {
  const bool interactive = false;
  text_file script_file;
  text_file result_file;
  open_for_reading(script_file, script_path, "the script");
  refuse_the_script_as_result(script_file, script_path, result_path);
  create_for_writing(result_file, result_path, "the result file");
  register_run_file(script_file.fd, "the script");
  register_run_file(result_file.fd, "the result file");
  skipped().script_path = script_path;
  add_closing_note(closing_note_slot::skipped_lines, tell_skipped_lines);
  std::string line;
  bool hinted = false;
  const bool captioned = captions_collected();
  std::uint32_t line_number = 0;
  script_read_ahead read_ahead(tree_root);
  while (!at_end_of_file(script_file)) {
    act_on_pending_signal();
    set_stop_place(++line_number);
    read_line(script_file, line);
    read_ahead.line_read(script_file);
    if (script_file.saw_lone_line_feed && !hinted) {
      hint_at_line_feeds(script_path);
      hinted = true;
    }
    script_command parts = split_script_line(line);
    const operation* chosen = find_keyword(parts.command);
    // The line reader's own changes, and a byte order mark, are the checker's to judge.
    const bool unusual = script_file.line_irregular != 0 || line_number == 1;
    const bool lone_line_feed = (script_file.line_irregular & text_file::met_lone_line_feed) != 0;
    const bool cut = (script_file.line_irregular & text_file::met_long_line) != 0;
    if (chosen == nullptr) {
      if (unusual || !(line.empty() || line.front() == '#')) {
        check_the_line(line, line_number, lone_line_feed, cut);
      }
      continue;
    }
    std::int16_t number = 0;
    if (!runs_as_written(line.size(), parts.command.size(), parts.argument, *chosen, number) ||
        unusual) [[unlikely]] {
      check_the_line(line, line_number, lone_line_feed, cut);
    }
    if (captioned) {
      run_captioned_script_line(*chosen, line, tree_root, number, result_file);
    } else {
      run_operation(*chosen, tree_root, interactive, number, result_file);
    }
  }
  count_what_a_ctrl_z_hides(script_file, line_number);
  close_file(script_file);
  close_file(result_file);
}
