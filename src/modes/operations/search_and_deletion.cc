/*
 * Looks a value up or removes it, and turns the outcome into a script word or a menu message.
 */
#include "modes/operations/search_and_deletion.h"

#include "modes/operations/report.h"
#include "tree/deletion.h"
#include "tree/search.h"

void find_value(const search_tree& tree_root, bool interactive, std::int16_t value,
                text_file& result_file) {
  if (holds_value(tree_root, value)) {
    report_outcome(interactive, result_file, "ok", "Element naiden. press enter.");
  } else {
    report_outcome(interactive, result_file, "no", "Element ne naiden. press enter.");
  }
}

void delete_value(std::int16_t value, search_tree& tree_root, bool interactive,
                  text_file& result_file) {
  // The empty tree is told apart first, as menu mode has its own message for it; script mode
  // writes "error" either way.
  if (tree_root.root == none) {
    report_outcome(interactive, result_file, "error", "Derevo pustoe. Press enter.");
    return;
  }
  // The removal itself tells whether the value was there, so no separate search precedes it.
  if (!remove_value(tree_root, value)) {
    report_outcome(interactive, result_file, "error", "Elementa ne suschesrvuet. Press enter.");
    return;
  }
  report_script_line(interactive, result_file, "ok");
}
