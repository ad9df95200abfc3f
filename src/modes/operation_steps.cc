#include "modes/operation_steps.h"

#include "modes/frame_caption.h"
#include "picture/step_contents.h"
#include "picture/step_frame_drawing.h"

namespace {

// The frame's picture, worked out only once the frame has started.
using step_maker = step_picture (*)(const steps_before& before, const search_tree& tree);

// Draws one frame when a file destination starts: the caption so far and the sentence, and
// the tree with its emphasis. Without one nothing is worked out and the caption waits.
void show_step(const steps_before& before, const search_tree& tree, step_maker make,
               bool ahead = false) {
  if (!start_step_frame(tree.nodes.live())) return;
  const step_picture step = make(before, tree);
  caption_sentence(step.sentence);
  hand_caption_to_frame();
  draw_step_frame(tree, step.emphasis, ahead);
}

step_picture after_command(const steps_before& before, const search_tree& tree) {
  switch (before.kind) {
    case tree_operation_kind::add:
      return add_step(tree, before.number, before.insertion);
    case tree_operation_kind::lkp:
      return walk_step(tree, walk_order::lkp);
    case tree_operation_kind::klp:
      return walk_step(tree, walk_order::klp);
    case tree_operation_kind::deep:
      return depth_step(tree);
    case tree_operation_kind::level:
      return level_step(tree, before.number);
    case tree_operation_kind::del:
      return deleted_step(tree, before.number, before.deletion);
    case tree_operation_kind::find:
      return find_step(tree, before.number);
    case tree_operation_kind::clear:
    case tree_operation_kind::paint:  // paint draws a frame of its own and never asks for one
      break;
  }
  return clear_step();
}

step_picture before_deletion(const steps_before& before, const search_tree& tree) {
  return deletion_step(tree, before.number, before.deletion);
}

}  // namespace

steps_before prepare_steps(tree_operation_kind kind, const search_tree& tree, std::int16_t number) {
  steps_before before;
  before.kind = kind;
  before.number = number;
  before.nodes = tree.nodes.live();
  // Without a destination for them, or past the bound on frames, the descents would cost a
  // deep tree dearly for nothing.
  if (!step_frames_possible()) return before;
  before.worked_out = true;
  if (kind == tree_operation_kind::add) before.insertion = insertion_descent(tree, number);
  if (kind == tree_operation_kind::del) {
    before.deletion = plan_deletion(tree, number);
    // The frame before a removal; a deletion that removes nothing has only the frame after,
    // which shows the path searched.
    if (before.deletion.removed != none) show_step(before, tree, before_deletion, true);
  }
  return before;
}

void show_steps_after(const steps_before& before, const search_tree& tree) {
  // A removal that was not worked out still had a frame before it, past the bound.
  if (!before.worked_out && before.kind == tree_operation_kind::del &&
      tree.nodes.live() < before.nodes) {
    leave_out_step_frame();
  }
  if (before.kind == tree_operation_kind::del && before.deletion.removed == none) {
    show_step(before, tree, before_deletion);
    return;
  }
  show_step(before, tree, after_command);
}
