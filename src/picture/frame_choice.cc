/*
 * Reads the setting on the first call and keeps the answer in a function-local static, so later
 * calls neither see a changed environment nor repeat the message about an unknown value.
 */
#include "picture/frame_choice.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/messages.h"

namespace {

bool read_frame_choice() {
  const char* setting = std::getenv("BSTBENCH_FRAMES");
  if (setting == nullptr) return false;
  const std::string_view value = setting;
  if (value == "steps") return true;
  if (!value.empty() && value != "paints") {
    tell("BSTBENCH_FRAMES=" + std::string(value) +
         " is not understood (steps or paints are); frames are drawn at paint only");
  }
  return false;
}

}  // namespace

bool step_frames_wanted() {
  static const bool wanted = read_frame_choice();
  return wanted;
}
