#include "modes/operations/paint.h"

#include "graphics/graphics.h"
#include "modes/operations/report.h"
#include "picture/tree_picture.h"
#include "runtime/console.h"

void paint_tree(const search_tree& tree_root, bool interactive, text_file& result_file) {
  if (tree_root.root == none) {
    report_outcome(interactive, result_file, "error", "Derevo pustoe");
    return;
  }
  draw_tree_picture(tree_root);
  // The picture stays on the screen until Enter, in script mode too.
  wait_for_enter();
  close_graphics();
  report_script_line(interactive, result_file, "ok");
}
