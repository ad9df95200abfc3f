// One script command run as script mode runs it, with its result line kept in memory instead
// of written to a file. Exercises are made and marked with these, so the lines they expect
// are script mode's own.
#pragma once

#include <cstdint>
#include <string>

#include "modes/operations/operation_table.h"
#include "runtime/text_file.h"
#include "tree/search_tree.h"

// The result file of a run whose result lines are read back one by one.
struct result_capture {
  text_file file;  // its sink keeps the lines in memory
  std::string line;
};

// Makes `capture` ready: every result line written to `capture.file` stays in memory.
void start_result_capture(result_capture& capture);

// Runs `chosen` on `tree_root` with `number` as script mode does and returns its result line,
// without the line end (valid until the next call). "paint" draws nothing and waits for
// nothing: it answers what script mode writes after the picture, "ok", or "error" for an
// empty tree.
const std::string& run_captured(const operation& chosen, search_tree& tree_root,
                                std::int16_t number, result_capture& capture);
