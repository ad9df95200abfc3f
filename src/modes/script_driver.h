// Script mode: a file of command lines in, one result line per recognised command out.
#pragma once

#include <string>
#include <string_view>

#include "tree/search_tree.h"

// The command text and the argument text of a script line, split at its first blank.
struct script_command {
  std::string_view command;
  std::string_view argument;
};

// Splits `line` at its first blank; a line without a blank is both command and argument.
script_command split_script_line(std::string_view line);

// Runs every line of the script at `script_path`, writing results to `result_path`
// (standard output when empty).
void script_driver(search_tree& tree_root, const std::string& script_path,
                   const std::string& result_path);
