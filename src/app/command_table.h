// The options the program knows as its first argument: one row each, read by the dispatch in
// main, by --help, by the note on a mistyped option, and (through --help) by the test that
// keeps the bash completion to the same names. A new option is one new row.
#pragma once

#include <span>
#include <string_view>

// Answers an option; `arguments` are those after it. Returns the exit status.
using command_handler = int (*)(std::span<char* const> arguments);

struct command_row {
  std::string_view name;                          // "--check": what --help and notes call it
  std::string_view alias;                         // a second name ("-h"), or empty
  std::span<const std::string_view> usage_lines;  // its part of --help's usage, line by line
  command_handler handler;
};

// Every row, in the order --help lists them.
std::span<const command_row> command_rows();

// The row that `first` names exactly, by its name or its alias; nullptr when none does (a
// script's name, or empty for menu mode).
const command_row* find_command(std::string_view first);
