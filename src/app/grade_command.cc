#include "app/grade_command.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "modes/exercise/answer_check.h"
#include "modes/exercise/answer_reader.h"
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

// Marks every command; returns the exit status.
int mark_all(script_results& run, answer_reader& answers) {
  std::uint64_t commands = 0;
  std::uint64_t right = 0;
  bool answers_left = true;
  script_result result;
  answer_line answer;
  std::string what;
  std::string verdict;
  while (next_script_result(run, result)) {
    // One byte more than the expected answer tells a longer answer from it.
    std::size_t keep = std::max(result.line.size(), shown_answer_length) + 1;
    answers_left = answers_left && next_answer(answers, answer, keep);
    const answer_line* given = answers_left ? &answer : nullptr;
    describe_command(what, result);
    verdict.clear();
    append_verdict_line(verdict, {result.line_number, what, is_listing(result)}, result.line,
                        given);
    console_write_line(verdict);
    ++commands;
    if (mark_answer(result.line, given) == answer_verdict::right) ++right;
  }
  if (answers_left && next_answer(answers, answer, 1)) {
    tell_after_console(
        "note: the answer file holds more answers than the script has commands; the rest is not "
        "marked");
  }
  std::string last;
  append_decimal(last, static_cast<std::int64_t>(right));
  last += " of ";
  append_decimal(last, static_cast<std::int64_t>(commands));
  last += " right";
  console_write_line(last);
  console_flush();
  return right == commands ? status_all_right : status_some_wrong;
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
                     " names a deletion rule that is not known (spec, predecessor or successor "
                     "are); del follows the classic rule, spec");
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
  answer_reader answers;
  if (int error = open_answers(answers, answers_path); error != 0) {
    return refuse("cannot read " + answers_path + ": " + std::strerror(error));
  }
  run.tree->rule = rule_of_exercise(script_path);
  int status = mark_all(run, answers);
  finish_script_results(run);
  close_answers(answers);
  return status;
}
