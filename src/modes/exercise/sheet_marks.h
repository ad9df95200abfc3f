// Marking a whole answer sheet against the key of the exercise it names, counted per kind of
// question, and the marks of a class taken together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/exercise/answer_sheet.h"
#include "modes/exercise/quiz_key.h"

// The kinds of question an exercise asks, in the order a summary and a table list them.
constexpr std::array<std::string_view, 7> question_kinds = {"add",  "del",   "LKP", "KLP",
                                                            "deep", "level", "find"};

// How many questions there were and how many were answered right, in all and per kind.
struct sheet_marks {
  std::uint32_t right = 0;
  std::uint32_t total = 0;
  std::array<std::uint32_t, question_kinds.size()> right_of_kind{};
  std::array<std::uint32_t, question_kinds.size()> asked_of_kind{};
};

// Marks `sheet` against `key`: an answer is right when a line of the sheet carries the
// command's label and the answer that script mode's result line asks for.
sheet_marks mark_sheet(answer_sheet& sheet, const std::vector<quiz_question>& key);

// The summary of a class's marks, one line each: how many right answers a sheet has (the
// median and the range), then per kind of question how many answers were right.
std::vector<std::string> class_summary_lines(const std::vector<sheet_marks>& marked,
                                             std::size_t unmarked);
