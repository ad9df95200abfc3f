/*
 * Replays an exercise on a new tree and turns each result line into the answer expected for it.
 * The commands share that one tree, so they must run in order: an answer depends on the adds and
 * deletions before it.
 */
#include "modes/exercise/quiz_key.h"

#include <memory>

#include "modes/exercise/answer_check.h"
#include "modes/exercise/captured_command.h"
#include "modes/operations/operation_table.h"
#include "runtime/number_text.h"
#include "tree/search_tree.h"

std::vector<quiz_question> quiz_key(const quiz_settings& settings, const quiz& exercise) {
  auto tree_root = std::make_unique<search_tree>();
  tree_root->rule = settings.rule;
  result_capture capture;
  start_result_capture(capture);
  // The commands are the script's last lines, after the header.
  std::size_t lines = quiz_script_lines(settings, exercise).size();
  auto line_number = static_cast<std::uint32_t>(lines - exercise.commands.size());
  std::vector<quiz_question> questions;
  for (const quiz_command& command : exercise.commands) {
    const operation* chosen = find_keyword(command.keyword);
    quiz_question question;
    question.line_number = ++line_number;
    question.what = command.keyword;
    if (command.uses_number) {
      question.what += ' ';
      append_decimal(question.what, command.number);
    }
    question.keyword = command.keyword;
    // The captured line is overwritten by the next run, so its answer is taken at once.
    question.answer = expected_answer(run_captured(*chosen, *tree_root, command.number, capture));
    question.listing =
        chosen->kind == tree_operation_kind::lkp || chosen->kind == tree_operation_kind::klp;
    questions.push_back(std::move(question));
  }
  return questions;
}
