/*
 * Each operation changes the tree first and reports "ok" afterwards, leaving it to
 * report_script_line to treat the two modes differently by the flag passed on.
 */
#include "modes/operations/add_and_clear.h"

#include "modes/operations/report.h"
#include "tree/add_and_clear.h"

void add_value(search_tree& tree_root, bool interactive, std::int16_t value,
               text_file& result_file) {
  insert_value(tree_root, value);
  report_script_line(interactive, result_file, "ok");
}

void clear_tree(search_tree& tree_root, bool interactive, text_file& result_file) {
  release_all_nodes(tree_root);
  report_script_line(interactive, result_file, "ok");
}
