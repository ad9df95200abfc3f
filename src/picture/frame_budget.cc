/*
 * Turns a setting into a bound, then spends that bound frame by frame. Each frame is charged a
 * fixed cost plus a cost per node. The first refusal raises the left-out count above zero, and
 * that count alone marks the budget as exhausted, so no smaller tree later gets back in.
 */
#include "picture/frame_budget.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// By the default byte bound a tree of 65,535 nodes costs 13,108,000 a frame: 38 frames fit, about
// 498 MB, and the 39th is refused.
std::uint64_t frame_cost(std::uint64_t nodes) {
  return frame_bytes_fixed + nodes * frame_bytes_per_node;
}

// "2000 frames or about 500 MB": the default bound as the notes tell it.
std::string default_bound_text() {
  return std::to_string(default_frame_limit) + " frames or about " +
         std::to_string(default_byte_limit / 1'000'000) + " MB";
}

}  // namespace

bool read_frame_limit(const char* setting, frame_limit& limit) {
  // Reset first, so that an unset, empty or refused setting leaves the default.
  limit = frame_limit{};
  if (setting == nullptr || *setting == '\0') return true;
  const std::size_t length = std::strlen(setting);
  std::uint64_t frames = 0;
  const auto [end, error] = std::from_chars(setting, setting + length, frames);
  // from_chars takes no sign and no blank, but would stop at the first byte that is no digit.
  if (end != setting + length || error == std::errc::invalid_argument) return false;
  // More frames than a count can hold is as good as no bound.
  limit.frames = error == std::errc::result_out_of_range ? UINT64_MAX : frames;
  limit.bytes = 0;
  limit.from_setting = true;
  return true;
}

std::string refused_frame_limit_note(std::string_view setting) {
  return "BSTBENCH_FRAMES_LIMIT=" + std::string(setting) +
         " is not a whole number of frames (0 for no bound); step frames stop at " +
         default_bound_text();
}

bool frame_budget::admits(std::uint64_t nodes) {
  if (exhausted()) {
    ++left_out_;
    return false;
  }
  const std::uint64_t cost = frame_cost(nodes);
  const bool within_frames = limit_.frames == 0 || drawn_ < limit_.frames;
  const bool within_bytes = limit_.bytes == 0 || bytes_ + cost <= limit_.bytes;
  if (within_frames && within_bytes) {
    ++drawn_;
    bytes_ += cost;
    return true;
  }
  // Room left in the frame count means the bytes refused it; when both bounds are reached at once,
  // the note speaks of frames only.
  stopped_by_bytes_ = within_frames;
  ++left_out_;
  return false;
}

// Does nothing before admits has refused a frame: counting here earlier would itself exhaust the
// budget.
void frame_budget::leave_out() {
  if (exhausted()) ++left_out_;
}

std::string frame_budget::note() const {
  std::string note = std::to_string(left_out_);
  note += left_out_ == 1 ? " step frame was left out" : " step frames were left out";
  note += " after the first " + std::to_string(drawn_);
  if (stopped_by_bytes_) {
    note += ", about " + std::to_string(bytes_ / 1'000'000) + " MB of pictures";
  }
  if (limit_.from_setting) {
    note += ", the most that BSTBENCH_FRAMES_LIMIT=" + std::to_string(limit_.frames) + " draws";
  } else {
    note += ", the most a run draws by default (" + default_bound_text() + ")";
  }
  note += "; BSTBENCH_FRAMES_LIMIT=N draws up to N frames, 0 all of them";
  return note;
}
