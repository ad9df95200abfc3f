// The nine operations that both drivers call: one table of their script keywords, menu codes,
// prompts and numbers, each entry calling its operation with that operation's own arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// What an operation needs before it runs.
enum class needs_number { no, yes };

// One operation: its script keyword, its menu action code, whether it takes a number, the
// menu's prompt for that number, and the call of the operation itself.
struct operation {
  std::string_view keyword;
  int code;
  needs_number number;
  std::string_view prompt;  // empty when the menu asks for no number
  // Calls the operation, passing on the arguments it takes in its own order (`number` is
  // passed only to the four that take one).
  void (*call)(search_tree& tree_root, bool interactive, std::int16_t number,
               text_file& result_file);
};

// Every operation, in the order in which script keywords are compared.
std::span<const operation> all_operations();
// The operation whose keyword is exactly `command` (same letters, case and length), or null.
const operation* find_keyword(std::string_view command);
// The operation of menu action code `code`, or null (10 and codes outside 1..10 have none).
const operation* find_action_code(int code);

// Runs `chosen` on the tree with the driver's mode, the number and the result file.
inline void run_operation(const operation& chosen, search_tree& tree_root, bool interactive,
                          std::int16_t number, text_file& result_file) {
  chosen.call(tree_root, interactive, number, result_file);
}
