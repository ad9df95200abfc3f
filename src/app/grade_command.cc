#include "app/grade_command.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "modes/exercise/answer_check.h"
#include "modes/exercise/answer_reader.h"
#include "modes/exercise/answer_sheet.h"
#include "modes/exercise/exercise_rule.h"
#include "modes/exercise/script_results.h"
#include "runtime/console.h"
#include "runtime/messages.h"
#include "runtime/number_text.h"

namespace {

constexpr int status_all_right = 0;
constexpr int status_some_wrong = 1;
constexpr int status_cannot_grade = 2;

// Tells `message` on standard error, after what standard output holds; returns the status.
int refuse(const std::string& message) {
  tell_after_console(message);
  return status_cannot_grade;
}

// What the verdict line calls the command: its keyword, and the number it ran with.
void describe_command(std::string& what, const script_result& result) {
  what.assign(result.chosen->keyword);
  if (result.chosen->number == needs_number::yes) {
    what += ' ';
    append_decimal(what, result.number);
  }
}

// LKP and KLP list values: a wrong answer to them says from which value on it is wrong.
bool is_listing(const script_result& result) {
  return result.chosen->kind == tree_operation_kind::lkp ||
         result.chosen->kind == tree_operation_kind::klp;
}

// The answer file being marked, and what its marking has come to.
struct marking {
  answer_reader reader;
  const std::string& path;
  answer_line first;  // read to tell a sheet from a plain file
  bool first_waiting = false;
  std::uint64_t commands = 0;
  std::uint64_t right = 0;
  std::string verdict;
};

// Writes the verdict on `command` and counts it.
void give_verdict(marking& marks, const marked_command& command, std::string_view result_line,
                  const answer_line* answer) {
  marks.verdict.clear();
  append_verdict_line(marks.verdict, command, result_line, answer);
  console_write_line(marks.verdict);
  ++marks.commands;
  if (mark_answer(result_line, answer) == answer_verdict::right) ++marks.right;
}

// The next line of a plain answer file that is not a comment (it may be empty); false at the
// end of the file.
bool next_plain_answer(marking& marks, answer_line& answer, std::size_t keep) {
  if (marks.first_waiting) {
    marks.first_waiting = false;
    if (!marks.first.comment) {
      answer = std::move(marks.first);
      return true;
    }
  }
  while (next_line(marks.reader, answer, keep)) {
    if (!answer.comment) return true;
  }
  return false;
}

// A command whose answer line was empty: no answer, and the line is named only when an
// answer follows it (empty lines after the last answer are no answer lines).
struct skipped_command {
  std::uint32_t line_number;
  std::string what;
  std::uint32_t answer_line_number;
};

void give_skipped(marking& marks, std::vector<skipped_command>& skipped, bool answer_follows) {
  for (const skipped_command& command : skipped) {
    give_verdict(
        marks,
        {command.line_number, command.what, false, answer_follows ? command.answer_line_number : 0},
        {}, nullptr);
  }
  skipped.clear();
}

// Marks a plain answer file: one line per command, in order, an empty line for no answer.
void mark_plain(script_results& run, marking& marks) {
  bool answers_left = true;
  script_result result;
  answer_line answer;
  std::string what;
  std::vector<skipped_command> skipped;
  while (next_script_result(run, result)) {
    // One byte more than the expected answer tells a longer answer from it.
    std::size_t keep = std::max(result.line.size(), shown_answer_length) + 1;
    answers_left = answers_left && next_plain_answer(marks, answer, keep);
    describe_command(what, result);
    if (answers_left && answer.blank()) {
      skipped.push_back({result.line_number, what, answer.line_number});
      continue;
    }
    give_skipped(marks, skipped, answers_left);
    const answer_line* given = answers_left ? &answer : nullptr;
    give_verdict(
        marks,
        {result.line_number, what, is_listing(result), answers_left ? answer.line_number : 0},
        result.line, given);
  }
  bool more = false;
  while (answers_left && next_plain_answer(marks, answer, 1)) {
    if (!answer.blank()) {
      more = true;
      break;
    }
  }
  give_skipped(marks, skipped, more);
  if (more) {
    tell_after_console(
        "note: the answer file holds more answers than the script has commands; the rest is not "
        "marked");
  }
}

// Marks a sheet: each command by its label.
void mark_sheet(script_results& run, marking& marks) {
  answer_sheet sheet;
  read_answer_sheet(marks.reader, sheet);
  script_result result;
  std::string what;
  while (next_script_result(run, result)) {
    describe_command(what, result);
    const answer_line* given = take_sheet_answer(sheet, sheet_label(result.line_number, what));
    std::uint32_t answer_line_number = given != nullptr ? given->line_number : 0;
    if (given != nullptr && given->blank()) given = nullptr;
    give_verdict(marks, {result.line_number, what, is_listing(result), answer_line_number},
                 result.line, given);
  }
  for (const std::string& note : unmarked_sheet_lines(sheet, marks.path)) tell_after_console(note);
}

// Marks every command; returns the exit status.
int mark_all(script_results& run, marking& marks) {
  marks.first_waiting = next_line(marks.reader, marks.first, sheet_answer_length);
  if (marks.first_waiting && !sheet_exercise(marks.first).empty()) {
    marks.first_waiting = false;
    mark_sheet(run, marks);
  } else {
    mark_plain(run, marks);
  }
  std::string last;
  append_decimal(last, static_cast<std::int64_t>(marks.right));
  last += " of ";
  append_decimal(last, static_cast<std::int64_t>(marks.commands));
  last += " right";
  console_write_line(last);
  if (std::string note = encoding_note(marks.reader, marks.path); !note.empty())
    tell_after_console(note);
  console_flush();
  return marks.right == marks.commands ? status_all_right : status_some_wrong;
}

// The deletion rule the header of the exercise at `path` names; the classic rule, after a note,
// when it names one that is not known.
deletion_rule rule_of_exercise(const std::string& path) {
  constexpr std::size_t header_bytes = 16384;  // an exercise's header is far shorter
  std::string start(header_bytes, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  if (std::optional<deletion_rule> rule = rule_of_exercise_header(start)) return *rule;
  tell_after_console("note: " + path +
                     " names a deletion rule that is not known (classic, predecessor or "
                     "successor are); del follows the classic rule");
  return deletion_rule::left_rightmost;
}

}  // namespace

int grade_answers(std::span<char* const> arguments) {
  if (arguments.size() != 2) {
    return refuse("--grade needs a script and an answer file (bstbench --grade SCRIPT ANSWERS)");
  }
  const std::string script_path = arguments[0];
  const std::string answers_path = arguments[1];
  script_results run;
  if (int error = start_script_results(run, script_path); error != 0) {
    return refuse("cannot read " + script_path + ": " + std::strerror(error));
  }
  marking marks{{}, answers_path, {}, false, 0, 0, {}};
  if (int error = open_answers(marks.reader, answers_path); error != 0) {
    return refuse("cannot read " + answers_path + ": " + std::strerror(error));
  }
  run.tree->rule = rule_of_exercise(script_path);
  int status = mark_all(run, marks);
  finish_script_results(run);
  close_answers(marks.reader);
  return status;
}
