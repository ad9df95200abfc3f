#include "picture/paint_tree.h"

#include "runtime/console.h"
#include "tree/report.h"

void paint_tree(const search_tree& tree_root, bool interactive, text_file& result_file) {
  if (tree_root.root == none) {
    report_outcome(interactive, result_file, "error", "Derevo pustoe");
    return;
  }
  // The drawing itself comes with the graphics facility.
}
