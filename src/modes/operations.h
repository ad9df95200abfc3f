// The nine operations that both drivers call, with their script keywords and menu codes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// What an operation needs before it runs.
enum class needs_number { no, yes };

// One operation: its script keyword, its menu action code and the menu's prompt for its number.
struct operation {
  std::string_view keyword;
  int code;
  needs_number number;
  std::string_view prompt;  // empty when the menu asks for no number
};

// Every operation, in the order in which script keywords are compared.
std::span<const operation> all_operations();
// The operation whose keyword is exactly `command` (same letters, case and length), or null.
const operation* find_keyword(std::string_view command);
// The operation of menu action code `code`, or null (10 and codes outside 1..10 have none).
const operation* find_action_code(int code);

// Calls the operation of action code `code` with the tree, the mode and the number.
void run_operation(int code, search_tree& tree_root, bool interactive, std::int16_t number,
                   text_file& result_file);
