#include "picture/step_frame_drawing.h"

#include <cstdint>
#include <cstdlib>

#include "graphics/graphics.h"
#include "picture/frame_budget.h"
#include "picture/tree_picture.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

// A run's destinations stay what they were: when none could take a step frame (none names a
// file, a file cannot be created, or every destination failed a write), none will, and each
// attempt would say so again.
bool none_take_steps = false;

// The run's bound on step frames, read at the first step of the run.
frame_budget& budget() {
  static frame_budget run_budget = [] {
    const char* setting = std::getenv("BSTBENCH_FRAMES_LIMIT");
    frame_limit limit;
    if (!read_frame_limit(setting, limit)) tell(refused_frame_limit_note(setting));
    return frame_budget(limit);
  }();
  return run_budget;
}

void tell_frames_left_out() {
  tell(budget().note());
}

}  // namespace

bool step_frames_possible() {
  return !none_take_steps && !budget().exhausted();
}

bool start_step_frame(std::uint64_t nodes) {
  if (none_take_steps) return false;
  const bool first_left_out = !budget().exhausted();
  if (!budget().admits(nodes)) {
    if (first_left_out) add_closing_note(closing_note_slot::step_frames, tell_frames_left_out);
    return false;
  }
  none_take_steps = !start_file_graphics();
  return !none_take_steps;
}

void leave_out_step_frame() {
  if (none_take_steps || !budget().exhausted()) return;
  budget().leave_out();
}

void draw_step_frame(const search_tree& tree, const picture_emphasis& emphasis, bool ahead) {
  if (ahead) caption_looks_ahead();
  if (tree.root != none) draw_tree_in_layout(tree, &emphasis);
  drawing_finished();
  close_graphics();
}
