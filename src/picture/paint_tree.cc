#include "picture/paint_tree.h"

#include "graphics/graphics.h"
#include "picture/draw_subtree.h"
#include "picture/picture_area.h"
#include "picture/subtree_sizes.h"
#include "runtime/console.h"
#include "tree/measures.h"
#include "tree/report.h"

void paint_tree(const search_tree& tree_root, bool interactive, text_file& result_file) {
  if (tree_root.root == none) {
    report_outcome(interactive, result_file, "error", "Derevo pustoe");
    return;
  }
  const std::int64_t height = tree_height(tree_root, tree_root.root);
  // Counted once for the whole picture: walking every subtree again at each of its ancestors
  // takes hours for a long chain.
  const std::vector<std::uint64_t> sizes = count_subtree_sizes(tree_root, tree_root.root);
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  // Whether graphics started is not asked here: the first drawing operation stops the
  // program with the graphics error when it did not.
  start_graphics(driver, mode, "BGI\\");
  draw_subtree(tree_root, tree_root.root, picture_area, sizes, height, 1);
  drawing_finished();
  wait_for_enter();
  close_graphics();
  report_script_line(interactive, result_file, "ok");
}
