// The nine operations that both drivers call: one table of their kinds, script keywords, menu
// codes, menu lines, prompts and numbers, each entry calling its operation with that
// operation's own arguments. The rest of the program tells the operations apart by their kind.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Which of the nine operations a row is.
// (graphics/drawing_operation.h has an operation_kind of its own: the drawing calls.)
enum class tree_operation_kind { add, clear, lkp, klp, deep, level, paint, del, find };

// What an operation needs before it runs.
enum class needs_number { no, yes };

// One operation: its kind, its script keyword, its menu action code and the menu's words for
// it, whether it takes a number, the menu's prompt for that number, and the call of the
// operation itself.
struct operation {
  tree_operation_kind kind;
  std::string_view keyword;
  int code;
  std::string_view menu_words;  // the menu line after its code and "-"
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
