// Making an exercise: random distinct values to add, deletions that show each way the tree
// fills the place of a removed node, and questions about the tree that is left. Everything
// follows from the seed through number_stream, so one seed gives one exercise everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tree/deletion_rule.h"

// The values an exercise adds lie in -largest_quiz_value..largest_quiz_value.
constexpr int largest_quiz_value = 99;
// As many values as that range holds: an exercise adds distinct values.
constexpr int most_quiz_values = 2 * largest_quiz_value + 1;

// What the exercise is made of.
struct quiz_settings {
  std::uint64_t seed = 0;
  int values = 10;    // 1..most_quiz_values
  int deletions = 3;  // at least 0; fewer are made where the tree would be left empty
  deletion_rule rule = deletion_rule::left_rightmost;  // how del fills the place
};

// One command of the exercise.
struct quiz_command {
  std::string_view keyword;
  std::int16_t number = 0;
  bool uses_number = false;
};

// An exercise: its commands in order, and how many deletions it makes.
struct quiz {
  std::vector<quiz_command> commands;
  int deletions = 0;
};

// The exercise that `settings` name.
quiz make_quiz(const quiz_settings& settings);

// What the commands of the exercise that `settings` name do, one line of at most 78
// characters each (the header writes them behind "# ", a worksheet as they are).
std::vector<std::string> quiz_explanation_lines(const quiz_settings& settings);

// The options of --quiz that make `exercise` again, each word apart ("--seed", "42",
// "--values", "10", ...): the header names them, and an answer sheet's first line, from which
// the exercise is made again to mark the sheet.
std::vector<std::string> quiz_options(const quiz_settings& settings, const quiz& exercise);

// "bstbench --quiz" and the options that make `exercise` again.
std::string quiz_command_line(const quiz_settings& settings, const quiz& exercise);

// The lines of the script: the comment lines that explain the exercise and name its seed,
// then one line per command; no line ends.
std::vector<std::string> quiz_script_lines(const quiz_settings& settings, const quiz& exercise);
