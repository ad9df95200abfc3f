#include "modes/operation_steps.h"

#include "picture/step_frames.h"
#include "tree/add_and_clear.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/paths.h"
#include "tree/search.h"
#include "tree/walks.h"

namespace {

void add_with_step(search_tree& tree_root, bool interactive, std::int16_t value,
                   text_file& result_file) {
  // The insertion's path is read before the add, which takes it through the value index.
  const descent before = insertion_descent(tree_root, value);
  add_value(tree_root, interactive, value, result_file);
  show_add_step(tree_root, value, before);
}

void delete_with_steps(search_tree& tree_root, bool interactive, std::int16_t value,
                       text_file& result_file) {
  const deletion_plan plan = plan_deletion(tree_root, value);
  show_deletion_step(tree_root, value, plan);
  delete_value(value, tree_root, interactive, result_file);
  if (plan.removed != none) show_deleted_step(tree_root, value, plan);
}

}  // namespace

void run_operation_with_steps(int code, search_tree& tree_root, bool interactive,
                              std::int16_t number, text_file& result_file) {
  switch (code) {
    case 1:
      add_with_step(tree_root, interactive, number, result_file);
      break;
    case 2:
      clear_tree(tree_root, interactive, result_file);
      show_clear_step(tree_root);
      break;
    case 3:
      list_lkp(tree_root, interactive, result_file);
      show_walk_step(tree_root, walk_order::lkp);
      break;
    case 4:
      list_klp(tree_root, interactive, result_file);
      show_walk_step(tree_root, walk_order::klp);
      break;
    case 5:
      show_depth(tree_root, interactive, result_file);
      show_depth_step(tree_root);
      break;
    case 6:
      show_level_count(tree_root, interactive, number, result_file);
      show_level_step(tree_root, number);
      break;
    case 8:
      delete_with_steps(tree_root, interactive, number, result_file);
      break;
    case 9:
      find_value(tree_root, interactive, number, result_file);
      show_find_step(tree_root, number);
      break;
    default:
      break;
  }
}
