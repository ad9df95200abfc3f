// The bound on a run's step frames (BSTBENCH_FRAMES_LIMIT). Each step frame draws the whole
// tree, so a long script on a large tree would write frames without end: a chain of 65,535
// adds about 165 GB of page. Before each step frame the run reckons what the frame will cost
// from the size of the tree it shows; the frames are drawn while the run stays within the
// bound, and every later one is left out and counted, for one note at the end of the run.
// Paints are never bounded: each is a command of the script, and its picture its result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The bound when BSTBENCH_FRAMES_LIMIT says nothing: 2,000 frames or about 500 MB of
// pictures, whichever comes first.
constexpr std::uint64_t default_frame_limit = 2000;
constexpr std::uint64_t default_byte_limit = 500'000'000;
// What a frame is reckoned to cost in one file: about what its SVG picture takes, the largest
// that a destination writes per node (the page takes about 80 bytes a node, a TikZ file less).
constexpr std::uint64_t frame_bytes_fixed = 1'000;
constexpr std::uint64_t frame_bytes_per_node = 200;

// How many step frames a run draws; 0 stands for no bound.
struct frame_limit {
  std::uint64_t frames = default_frame_limit;
  std::uint64_t bytes = default_byte_limit;
  bool from_setting = false;  // chosen by BSTBENCH_FRAMES_LIMIT
};

// The bound that the setting BSTBENCH_FRAMES_LIMIT (null when unset) asks for: N frames and no
// bound on bytes, 0 for no bound at all. False for a value that is not a whole number of
// frames; `limit` is then the default.
bool read_frame_limit(const char* setting, frame_limit& limit);

// The note for a value of BSTBENCH_FRAMES_LIMIT that read_frame_limit refused.
std::string refused_frame_limit_note(std::string_view setting);

// The step frames of a run against its bound.
class frame_budget {
 public:
  explicit frame_budget(frame_limit limit) : limit_(limit) {}

  // True when a frame of a tree of `nodes` nodes is within the bound: it is counted as drawn.
  // Once one is not, none is again: it and every later frame are counted as left out.
  bool admits(std::uint64_t nodes);
  // A frame past the bound that was not even asked about (the frame before a deletion, whose
  // deletion was no longer worked out): counted as left out.
  void leave_out();

  bool exhausted() const { return left_out_ > 0; }
  std::uint64_t drawn() const { return drawn_; }
  std::uint64_t left_out() const { return left_out_; }

  // The note that says how many frames were left out and how to draw them: "63535 step frames
  // were left out after the first 2000, ...". Only when frames were left out.
  std::string note() const;

 private:
  frame_limit limit_;
  std::uint64_t drawn_ = 0;
  std::uint64_t bytes_ = 0;  // what the frames drawn are reckoned to cost
  std::uint64_t left_out_ = 0;
  bool stopped_by_bytes_ = false;
};
