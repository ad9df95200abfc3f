#include "picture/tree_picture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "picture/draw_subtree.h"
#include "picture/layout_choice.h"
#include "picture/picture_area.h"
#include "picture/subtree_sizes.h"
#include "picture/tidy_drawing.h"
#include "runtime/messages.h"
#include "tree/measures.h"

namespace {

// Under the screen's layout a paint says once per run, to the user at the terminal, when
// values of its picture cannot be read, and what draws them readable; once said, no later
// paint pays for the check.
bool unreadable_values_noted = false;

void note_unreadable_values(const std::vector<value_box>& values) {
  const std::uint64_t unreadable = count_unreadable_values(values);
  if (unreadable == 0) return;
  unreadable_values_noted = true;
  tell(std::to_string(unreadable) + (unreadable == 1 ? " value" : " values") +
       " of the picture overlap others or are cut at the screen's edge; BSTBENCH_LAYOUT=tidy "
       "draws every value whole");
}

void note_scaled_once(const tidy_drawing& drawing, std::uint64_t nodes) {
  static bool noted = false;
  if (noted) return;
  noted = true;
  tell("the tidy picture of " + std::to_string(nodes) + " values needs " +
       std::to_string(drawing.natural_width) + " by " + std::to_string(drawing.natural_height) +
       " pixels; it is scaled down to " + std::to_string(drawing.width) + " by " +
       std::to_string(drawing.height) +
       ", where values overlap (BSTBENCH_GRAPHICS=outline shows every value)");
}

void draw_in_screen_layout(const search_tree& tree, const picture_emphasis* emphasis) {
  const std::int64_t height = tree_height(tree, tree.root);
  // Counted once for the whole picture: walking every subtree again at each of its ancestors
  // takes hours for a long chain.
  const std::vector<std::uint64_t> sizes = count_subtree_sizes(tree, tree.root);
  const bool checking =
      emphasis == nullptr && !unreadable_values_noted && drawing_seen_at_terminal();
  std::vector<value_box> values;
  draw_subtree(tree, tree.root, picture_area, sizes, height, 1, emphasis, nullptr,
               checking ? &values : nullptr);
  if (checking) note_unreadable_values(values);
}

void draw_in_tidy_layout(const search_tree& tree, const picture_emphasis* emphasis) {
  const tidy_drawing drawing = lay_out_tidy_drawing(tree);
  size_drawing(static_cast<std::int16_t>(drawing.width), static_cast<std::int16_t>(drawing.height),
               drawing.text_scale);
  if (drawing.scaled()) note_scaled_once(drawing, drawing.nodes);
  draw_subtree(tree, tree.root, picture_area, {}, 1, 1, emphasis, &drawing);
}

}  // namespace

void draw_tree_in_layout(const search_tree& tree, const picture_emphasis* emphasis) {
  // The character picture, the outline and the documents place the tree their own way: for
  // them alone the drawing stays the screen's.
  if (chosen_layout() == picture_layout::tidy && drawing_shown()) {
    draw_in_tidy_layout(tree, emphasis);
  } else {
    draw_in_screen_layout(tree, emphasis);
  }
}

void draw_tree_picture(const search_tree& tree) {
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  start_graphics(driver, mode, "BGI\\");
  draw_tree_in_layout(tree, nullptr);
  drawing_finished();
}
