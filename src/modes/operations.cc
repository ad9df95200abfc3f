/*
 * Maps script keywords and menu codes to the tree's operations through one constant table, then
 * dispatches on the code. Both lookups scan that table and hand back a pointer into it, or null
 * when nothing matches; the code of the chosen entry selects the call in the switch. A new table
 * entry therefore needs a case with the same code, or it would be found and do nothing.
 */
#include "modes/operations.h"

#include <array>

#include "picture/paint_tree.h"
#include "tree/add_and_clear.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/search.h"
#include "tree/walks.h"

namespace {

// In the order in which script keywords are compared.
constexpr std::array<operation, 9> operations = {{
    {"add", 1, needs_number::yes, "value="},
    {"clear", 2, needs_number::no, ""},
    {"LKP", 3, needs_number::no, ""},
    {"KLP", 4, needs_number::no, ""},
    {"deep", 5, needs_number::no, ""},
    {"level", 6, needs_number::yes, "uroven="},
    {"paint", 7, needs_number::no, ""},
    {"del", 8, needs_number::yes, "element="},
    {"find", 9, needs_number::yes, "element="},
}};

}  // namespace

std::span<const operation> all_operations() {
  return operations;
}

const operation* find_keyword(std::string_view command) {
  // Whole keywords are compared, so "lkp" does not match "LKP" and an empty command matches
  // nothing.
  for (const operation& op : operations) {
    if (op.keyword == command) return &op;
  }
  return nullptr;
}

const operation* find_action_code(int code) {
  for (const operation& op : operations) {
    if (op.code == code) return &op;
  }
  // Code 10 ends here too, which lets the menu loop skip the operation and reach its own exit
  // test.
  return nullptr;
}

void run_operation(int code, search_tree& tree_root, bool interactive, std::int16_t number,
                   text_file& result_file) {
  switch (code) {
    case 1:
      add_value(tree_root, interactive, number, result_file);
      break;
    case 2:
      clear_tree(tree_root, interactive, result_file);
      break;
    case 3:
      list_lkp(tree_root, interactive, result_file);
      break;
    case 4:
      list_klp(tree_root, interactive, result_file);
      break;
    case 5:
      show_depth(tree_root, interactive, result_file);
      break;
    case 6:
      show_level_count(tree_root, interactive, number, result_file);
      break;
    case 7:
      paint_tree(tree_root, interactive, result_file);
      break;
    case 8:
      delete_value(number, tree_root, interactive, result_file);
      break;
    case 9:
      find_value(tree_root, interactive, number, result_file);
      break;
    default:
      break;
  }
}
