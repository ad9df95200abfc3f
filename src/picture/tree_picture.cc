#include "picture/tree_picture.h"

#include <cstdint>
#include <vector>

#include "graphics/graphics.h"
#include "picture/draw_subtree.h"
#include "picture/picture_area.h"
#include "picture/subtree_sizes.h"
#include "tree/measures.h"

void draw_tree_picture(const search_tree& tree) {
  const std::int64_t height = tree_height(tree, tree.root);
  // Counted once for the whole picture: walking every subtree again at each of its ancestors
  // takes hours for a long chain.
  const std::vector<std::uint64_t> sizes = count_subtree_sizes(tree, tree.root);
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  start_graphics(driver, mode, "BGI\\");
  draw_subtree(tree, tree.root, picture_area, sizes, height, 1);
  drawing_finished();
}
