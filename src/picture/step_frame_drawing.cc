#include "picture/step_frame_drawing.h"

#include "graphics/graphics.h"
#include "picture/tree_picture.h"

namespace {

// A run's destinations stay what they were: when none could take a step frame (none names a
// file, or a file cannot be created), none will, and each attempt would say so again.
bool none_take_steps = false;

}  // namespace

bool step_frames_possible() {
  return !none_take_steps;
}

bool start_step_frame() {
  if (none_take_steps) return false;
  none_take_steps = !start_file_graphics();
  return !none_take_steps;
}

void draw_step_frame(const search_tree& tree, const picture_emphasis& emphasis, bool ahead) {
  if (ahead) caption_looks_ahead();
  if (tree.root != none) draw_tree_in_layout(tree, &emphasis);
  drawing_finished();
  close_graphics();
}
