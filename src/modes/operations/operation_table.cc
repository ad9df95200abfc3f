/*
 * Holds the constant table through which an operation is found by keyword or menu code and then
 * called. Each row's lambda adapts the common call signature to its operation's own parameters.
 * Compile-time checks keep the prompts and codes consistent with the rows, and the lookups return
 * pointers into the table, which stay valid for the whole run.
 */
#include "modes/operations/operation_table.h"

#include <array>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/depth_and_level.h"
#include "modes/operations/listings.h"
#include "modes/operations/paint.h"
#include "modes/operations/search_and_deletion.h"

namespace {

// In the order in which script keywords are compared. Each call hands the operation its
// arguments in the order the operation takes them; the unused ones are left out.
constexpr std::array<operation, 9> operations = {{
    {tree_operation_kind::add, "add", 1, "dobavit v derevo", needs_number::yes, "value=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       add_value(tree_root, interactive, number, result_file);
     }},
    {tree_operation_kind::clear, "clear", 2, "ochistit derevo", needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       // The number is left unnamed in rows that take none, so whatever the caller passes there
       // has no effect.
       clear_tree(tree_root, interactive, result_file);
     }},
    {tree_operation_kind::lkp, "LKP", 3, "lkp", needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       list_lkp(tree_root, interactive, result_file);
     }},
    {tree_operation_kind::klp, "KLP", 4, "klp", needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       list_klp(tree_root, interactive, result_file);
     }},
    {tree_operation_kind::deep, "deep", 5, "pokazat glubinu dereva", needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       show_depth(tree_root, interactive, result_file);
     }},
    {tree_operation_kind::level, "level", 6,
     "pokazat kolichestvo uzlov na urovne (koren - 0 uroven)", needs_number::yes, "uroven=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       show_level_count(tree_root, interactive, number, result_file);
     }},
    {tree_operation_kind::paint, "paint", 7, "narisovat derevo", needs_number::no, "",
     [](search_tree& tree_root, bool interactive, std::int16_t, text_file& result_file) {
       paint_tree(tree_root, interactive, result_file);
     }},
    {tree_operation_kind::del, "del", 8, "udalit element", needs_number::yes, "element=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       // This operation takes the value before the tree, unlike the others that take a number.
       delete_value(number, tree_root, interactive, result_file);
     }},
    {tree_operation_kind::find, "find", 9, "naiti element po znacheniu", needs_number::yes,
     "element=",
     [](search_tree& tree_root, bool interactive, std::int16_t number, text_file& result_file) {
       find_value(tree_root, interactive, number, result_file);
     }},
}};

// Every entry that takes a number has a prompt for it, and no other has one.
constexpr bool prompts_match_numbers() {
  for (const operation& op : operations) {
    // The two sides must differ: a row with needs_number::yes and an empty prompt gives true ==
    // true and fails, as does needs_number::no with a prompt, false == false.
    if ((op.number == needs_number::yes) == op.prompt.empty()) return false;
  }
  return true;
}
static_assert(prompts_match_numbers());

// The menu lists the rows in the table's order, so their codes run 1, 2, 3, ... in it.
constexpr bool codes_in_table_order() {
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // Row 0 must have code 1 and row 8 code 9. A row left out of the initializer would be
    // zero-filled, and its code 0 would fail here too, before its null `call` could be reached.
    if (operations[i].code != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(codes_in_table_order());

}  // namespace

std::span<const operation> all_operations() {
  return operations;
}

const operation* find_keyword(std::string_view command) {
  for (const operation& op : operations) {
    // The comparison is exact, so "LKP" finds its row while "lkp" finds none.
    if (op.keyword == command) return &op;
  }
  return nullptr;
}

const operation* find_action_code(int code) {
  for (const operation& op : operations) {
    if (op.code == code) return &op;
  }
  // Null is an ordinary answer for a code without a row, such as 10; test for it before running
  // the result.
  return nullptr;
}
