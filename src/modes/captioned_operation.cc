#include "modes/captioned_operation.h"

#include <string>

#include "modes/frame_caption.h"
#include "modes/operation_steps.h"
#include "picture/frame_choice.h"
#include "runtime/output_sink.h"

namespace {

// A paint of a tree that is not empty makes a frame; the caption so far is that frame's.
bool makes_a_frame(const operation& chosen, const search_tree& tree_root) {
  return chosen.kind == tree_operation_kind::paint && tree_root.root != none;
}

// Enough of a result line for the caption to show it, or to tell that it is longer than the
// caption shows: its line end and one character more.
constexpr std::size_t result_kept = caption_result_limit + 3;

// Runs the operation in script mode, its result line going on to `onward` (or nowhere when it
// is null), and returns the start of that line (see result_kept). A listing of a large tree
// is one long line, so only its start is kept.
std::string script_result(const operation& chosen, search_tree& tree_root, std::int16_t number,
                          output_sink* onward) {
  std::string kept;
  output_sink keeping(onward, kept, result_kept);
  text_file passing_on;
  passing_on.sink = &keeping;
  run_operation(chosen, tree_root, false, number, passing_on);
  keeping.flush();
  if (kept.ends_with("\r\n")) kept.resize(kept.size() - 2);
  return kept;
}

// The command as it runs: its keyword and, for one that takes a number, the number it runs
// with. A menu choice is written so as the script line that asks for the same.
std::string as_script_line(const operation& chosen, std::int16_t number) {
  std::string line(chosen.keyword);
  if (chosen.number == needs_number::yes) {
    line += ' ';
    line += std::to_string(number);
  }
  return line;
}

// Add and clear change the tree and write "ok" in script mode; a delete writes "ok" when a
// node went, else "error". The menu runs them once, on the console, so their result line is
// told from what they did.
bool changes_the_tree(const operation& chosen) {
  return chosen.kind == tree_operation_kind::add || chosen.kind == tree_operation_kind::clear ||
         chosen.kind == tree_operation_kind::del;
}

// True when the run shows step frames and `chosen` draws them: every operation but paint,
// whose frame is its own. Asked once per run, here, as it is asked for every script line.
bool shows_steps(const operation& chosen) {
  static const bool steps_wanted = step_frames_wanted();
  return steps_wanted && chosen.kind != tree_operation_kind::paint;
}

}  // namespace

void run_captioned_script_line(const operation& chosen, std::string_view line,
                               search_tree& tree_root, std::int16_t number,
                               text_file& result_file) {
  if (makes_a_frame(chosen, tree_root)) {
    hand_caption_to_frame();
    run_operation(chosen, tree_root, false, number, result_file);
    return;
  }
  const std::string ran = as_script_line(chosen, number);
  if (shows_steps(chosen)) {
    const steps_before before = prepare_steps(chosen.kind, tree_root, number);
    caption_script_line(ran, script_result(chosen, tree_root, number, result_file.sink), line);
    show_steps_after(before, tree_root);
    return;
  }
  caption_script_line(ran, script_result(chosen, tree_root, number, result_file.sink), line);
}

void run_captioned_menu_choice(const operation& chosen, search_tree& tree_root, std::int16_t number,
                               text_file& result_file) {
  if (makes_a_frame(chosen, tree_root)) {
    hand_caption_to_frame();
    run_operation(chosen, tree_root, true, number, result_file);
    return;
  }
  const std::string line = as_script_line(chosen, number);
  const bool stepping = shows_steps(chosen);
  steps_before before;
  if (stepping) before = prepare_steps(chosen.kind, tree_root, number);
  if (changes_the_tree(chosen)) {
    const std::uint64_t nodes_before = tree_root.nodes.live();
    run_operation(chosen, tree_root, true, number, result_file);
    const bool deleted_none =
        chosen.kind == tree_operation_kind::del && tree_root.nodes.live() == nodes_before;
    caption_script_line(line, deleted_none ? "error" : "ok");
  } else {
    // The others only read the tree: asked once quietly for the script's result line, then on
    // the console as chosen.
    caption_script_line(line, script_result(chosen, tree_root, number, nullptr));
    run_operation(chosen, tree_root, true, number, result_file);
  }
  if (stepping) show_steps_after(before, tree_root);
}
