#include "modes/operation_steps.h"

#include "modes/frame_caption.h"
#include "picture/step_frame.h"
#include "picture/step_frames.h"

namespace {

constexpr int add_code = 1;
constexpr int clear_code = 2;
constexpr int lkp_code = 3;
constexpr int klp_code = 4;
constexpr int deep_code = 5;
constexpr int level_code = 6;
constexpr int delete_code = 8;
constexpr int find_code = 9;

// The frame's picture, worked out only once the frame has started.
using step_maker = step_picture (*)(const steps_before& before, const search_tree& tree_root);

// Draws one frame when a file destination starts: the caption so far and the sentence, and
// the tree with its emphasis. Without one nothing is worked out and the caption waits.
void show_step(const steps_before& before, const search_tree& tree_root, step_maker make) {
  if (!start_step_frame()) return;
  const step_picture step = make(before, tree_root);
  caption_sentence(step.sentence);
  hand_caption_to_frame();
  draw_step_frame(tree_root, step.emphasis);
}

step_picture after_command(const steps_before& before, const search_tree& tree_root) {
  switch (before.code) {
    case add_code:
      return add_step(tree_root, before.number, before.insertion);
    case lkp_code:
      return walk_step(tree_root, walk_order::lkp);
    case klp_code:
      return walk_step(tree_root, walk_order::klp);
    case deep_code:
      return depth_step(tree_root);
    case level_code:
      return level_step(tree_root, before.number);
    case delete_code:
      return deleted_step(tree_root, before.number, before.deletion);
    case find_code:
      return find_step(tree_root, before.number);
    default:
      return clear_step();
  }
}

step_picture before_deletion(const steps_before& before, const search_tree& tree_root) {
  return deletion_step(tree_root, before.number, before.deletion);
}

}  // namespace

steps_before prepare_steps(int code, const search_tree& tree_root, std::int16_t number) {
  steps_before before;
  before.code = code;
  before.number = number;
  // Without a destination for them the descents would cost a deep tree dearly for nothing.
  if (!step_frames_possible()) return before;
  if (code == add_code) before.insertion = insertion_descent(tree_root, number);
  if (code == delete_code) {
    before.deletion = plan_deletion(tree_root, number);
    // The frame before a removal; a deletion that removes nothing has only the frame after,
    // which shows the path searched.
    if (before.deletion.removed != none) show_step(before, tree_root, before_deletion);
  }
  return before;
}

void show_steps_after(const steps_before& before, const search_tree& tree_root) {
  if (before.code == delete_code && before.deletion.removed == none) {
    show_step(before, tree_root, before_deletion);
    return;
  }
  show_step(before, tree_root, after_command);
}
