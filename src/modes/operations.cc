#include "modes/operations.h"

#include <array>

#include "picture/paint_tree.h"
#include "tree/add_and_clear.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/search.h"
#include "tree/walks.h"

namespace {

// In the order in which script keywords are compared. Each call hands the operation its
// arguments in the order the operation takes them; the unused ones are left out.
constexpr std::array<operation, 9> operations = {{
    {"add", 1, needs_number::yes, "value=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       add_value(tree_root, interactive, number, result_file);
     }},
    {"clear", 2, needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       clear_tree(tree_root, interactive, result_file);
     }},
    {"LKP", 3, needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       list_lkp(tree_root, interactive, result_file);
     }},
    {"KLP", 4, needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       list_klp(tree_root, interactive, result_file);
     }},
    {"deep", 5, needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       show_depth(tree_root, interactive, result_file);
     }},
    {"level", 6, needs_number::yes, "uroven=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       show_level_count(tree_root, interactive, number, result_file);
     }},
    {"paint", 7, needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       paint_tree(tree_root, interactive, result_file);
     }},
    {"del", 8, needs_number::yes, "element=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       delete_value(number, tree_root, interactive, result_file);
     }},
    {"find", 9, needs_number::yes, "element=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       find_value(tree_root, interactive, number, result_file);
     }},
}};

// Every entry that takes a number has a prompt for it, and no other has one.
constexpr bool prompts_match_numbers() {
  for (const operation& op : operations) {
    if ((op.number == needs_number::yes) == op.prompt.empty()) return false;
  }
  return true;
}
static_assert(prompts_match_numbers());

}  // namespace

std::span<const operation> all_operations() {
  return operations;
}

const operation* find_keyword(std::string_view command) {
  for (const operation& op : operations) {
    if (op.keyword == command) return &op;
  }
  return nullptr;
}

const operation* find_action_code(int code) {
  for (const operation& op : operations) {
    if (op.code == code) return &op;
  }
  return nullptr;
}
