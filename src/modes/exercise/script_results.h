// A script run command by command as script mode runs it (the same line reader, split,
// keywords and numbers, the same tree and operations), handing back each result line instead
// of writing it to a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "modes/exercise/captured_command.h"
#include "modes/operations/operation_table.h"
#include "runtime/text_file.h"
#include "tree/search_tree.h"

// One command of the script, which wrote one result line.
struct script_result {
  std::uint32_t line_number = 0;  // counted from 1, as script mode counts lines
  const operation* chosen = nullptr;
  std::int16_t number = 0;  // the number the command ran with (0 where it takes none)
  std::string_view line;    // the result line without its line end, valid until the next step
};

// A script being run.
struct script_results {
  text_file file;
  std::unique_ptr<search_tree> tree = std::make_unique<search_tree>();
  result_capture capture;
  std::string line;
  std::uint32_t line_number = 0;
  bool told_line_feeds = false;
};

// Opens the script at `path`; returns 0, or the errno of the failure (nothing is told).
int start_script_results(script_results& run, const std::string& path);

// Reads lines until one names a keyword, runs its command and fills in `result`; returns
// false at the end of the script. Lines that name no keyword run nothing, as in script mode.
bool next_script_result(script_results& run, script_result& result);

// Closes the script.
void finish_script_results(script_results& run);
