// An answer sheet: the answer file that names its exercise on its first line and labels each
// answer with the script line and the command it answers ("28 add 45: ok"), so that the order
// of its lines, empty lines and comments do not matter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modes/exercise/answer_reader.h"
#include "modes/exercise/quiz_key.h"

// A sheet's first line begins so; the command that makes the exercise follows.
constexpr std::string_view sheet_first_line_start = "# exercise: ";

// The most of one answer a sheet keeps: more than the longest listing of any tree an exercise
// makes, and enough for the scripts that are marked with a sheet.
constexpr std::size_t sheet_answer_length = 1 << 22;

// The label of the command on script line `line_number` that a verdict calls `what`: "31 KLP".
std::string sheet_label(std::uint32_t line_number, std::string_view what);

// The line of a sheet that answers `label`, written as the sheet shows it: "31 KLP: " and the
// answer.
std::string sheet_line(std::string_view label, std::string_view answer);

// The lines of the sheet of the exercise that `exercise_command` makes ("bstbench --quiz
// --seed 42 ..."), whose key is `questions`: the first line naming it, a few comment lines on
// how to fill it in, and a label for each command, with its answer when `with_answers`.
std::vector<std::string> answer_sheet_lines(std::string_view exercise_command,
                                            const std::vector<quiz_question>& questions,
                                            bool with_answers);

// The command that the first line of a file names when it is a sheet's ("bstbench --quiz
// --seed 42 ..."), or an empty view when the line is not a sheet's first line.
std::string_view sheet_exercise(const answer_line& first);

// The answers of a sheet by their labels.
struct answer_sheet {
  struct labelled_answer {
    answer_line answer;  // the text after the colon; its line number is the sheet's line
    bool used = false;
  };
  std::unordered_map<std::string, labelled_answer> answers;
  std::vector<std::uint32_t> without_label;  // lines that hold no "LABEL:"
  std::vector<std::uint32_t> repeated;       // lines whose label an earlier line gave
};

// Reads the lines after the first one into `sheet`.
void read_answer_sheet(answer_reader& reader, answer_sheet& sheet);

// The answer to `label` (its text empty when the student left it empty), which is now used;
// null when the sheet has no line with that label.
const answer_line* take_sheet_answer(answer_sheet& sheet, std::string_view label);

// The notes on the lines that were not marked, naming the sheet as `path`: labels of no
// command that was marked, lines without a label, repeated labels. At most a few, the rest
// counted.
std::vector<std::string> unmarked_sheet_lines(const answer_sheet& sheet, const std::string& path);
