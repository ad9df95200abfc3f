/*
 * Reads BSTBENCH_LAYOUT once and keeps the answer for the rest of the run.
 */
#include "picture/layout_choice.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/messages.h"

namespace {

picture_layout read_layout() {
  const char* setting = std::getenv("BSTBENCH_LAYOUT");
  const std::string_view value = setting == nullptr ? "" : setting;
  if (value.empty() || value == "screen") return picture_layout::screen;
  if (value == "tidy") return picture_layout::tidy;
  tell("BSTBENCH_LAYOUT=" + std::string(value) +
       " is not understood (screen or tidy are); the pictures take the screen's layout");
  return picture_layout::screen;
}

}  // namespace

picture_layout chosen_layout() {
  // The static is filled at the first call, so a later change of the environment has no effect and
  // the complaint is told at most once.
  static const picture_layout layout = read_layout();
  return layout;
}
