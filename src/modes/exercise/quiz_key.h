// The key of an exercise: each command with the script line it stands on, and the answer that
// script mode's result line for it asks for. Answer files, sheets, worksheets and the marking
// of a class are all made from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modes/exercise/quiz_maker.h"

// One command of an exercise and its answer.
struct quiz_question {
  std::uint32_t line_number = 0;  // of the exercise's script, counted from 1
  std::string what;               // the keyword, with its number where it takes one: "add 45"
  std::string_view keyword;       // the kind of question: "add", "del", "LKP", ...
  std::string answer;             // the answer that marks it right: "ok", "-92 53 79", "-"
  bool listing = false;           // LKP or KLP
};

// Runs the commands of `exercise` as script mode does and returns them with their answers.
std::vector<quiz_question> quiz_key(const quiz_settings& settings, const quiz& exercise);
