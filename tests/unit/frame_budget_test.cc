/*
 * Tests the bound on how many step frames a run draws. read_frame_limit turns a setting into a
 * frame_limit, and a frame_budget built from that limit is asked through admits before each frame,
 * given the frame's node count. Once the bound is reached, refused frames and calls of leave_out
 * add to one count, which the closing note reports.
 */
#include "picture/frame_budget.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A number given in the setting replaces both defaults: it bounds the frames and sets the byte
// bound to 0, which is none. Too large a number becomes UINT64_MAX instead of being refused. A
// refused setting leaves the defaults in force.
TEST(FrameBudget, TheSettingChoosesFramesOrNoBound) {
  const struct {
    const char* setting;
    bool understood;
    std::uint64_t frames;
    std::uint64_t bytes;
  } cases[] = {
      {nullptr, true, default_frame_limit, default_byte_limit},
      {"", true, default_frame_limit, default_byte_limit},
      {"5", true, 5, 0},
      {"0005", true, 5, 0},
      {"0", true, 0, 0},
      {"99999999999999999999999", true, UINT64_MAX, 0},
      {"abc", false, default_frame_limit, default_byte_limit},
      {"-1", false, default_frame_limit, default_byte_limit},
      {"+5", false, default_frame_limit, default_byte_limit},
      {" 5", false, default_frame_limit, default_byte_limit},
      {"5 ", false, default_frame_limit, default_byte_limit},
      {"0x10", false, default_frame_limit, default_byte_limit},
      {"2e3", false, default_frame_limit, default_byte_limit},
  };
  for (const auto& c : cases) {
    frame_limit limit;
    // No row expects 123, so a row passes only if read_frame_limit writes the field itself, even
    // for a setting it refuses.
    limit.frames = 123;
    EXPECT_EQ(read_frame_limit(c.setting, limit), c.understood) << c.setting;
    EXPECT_EQ(limit.frames, c.frames) << c.setting;
    EXPECT_EQ(limit.bytes, c.bytes) << c.setting;
  }
  EXPECT_EQ(refused_frame_limit_note("abc"),
            "BSTBENCH_FRAMES_LIMIT=abc is not a whole number of frames (0 for no bound); step "
            "frames stop at 2000 frames or about 500 MB");
}

TEST(FrameBudget, FramesAreDrawnUpToTheLimitAndEveryLaterOneIsCounted) {
  frame_limit limit;
  ASSERT_TRUE(read_frame_limit("3", limit));
  frame_budget budget(limit);
  // A limit given in frames has no byte bound, so a million nodes a frame does not matter here.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(budget.admits(1'000'000));
  EXPECT_FALSE(budget.exhausted());
  budget.leave_out();  // nothing is left out before the bound is reached
  EXPECT_FALSE(budget.admits(0));
  EXPECT_FALSE(budget.admits(0));
  budget.leave_out();
  EXPECT_EQ(budget.drawn(), 3u);
  // Two refused frames and the second leave_out make 3; the leave_out before the bound was not
  // counted.
  EXPECT_EQ(budget.left_out(), 3u);
  EXPECT_EQ(budget.note(),
            "3 step frames were left out after the first 3, the most that "
            "BSTBENCH_FRAMES_LIMIT=3 draws; BSTBENCH_FRAMES_LIMIT=N draws up to N frames, 0 all "
            "of them");
}

TEST(FrameBudget, TheDefaultStopsAtTheFrameThatWouldPassTheBytes) {
  // A tree so large that a few of its frames reach the bytes long before 2,000 frames.
  const std::uint64_t nodes = default_byte_limit / frame_bytes_per_node / 4;
  frame_budget budget{frame_limit{}};
  int drawn = 0;
  while (budget.admits(nodes)) ++drawn;
  // Each frame takes about a quarter of the bytes, so three come to the 375 MB of the note and the
  // fourth is refused.
  EXPECT_EQ(drawn, 3);
  EXPECT_FALSE(budget.admits(0));  // not even a small frame after the bound
  // One is the frame that ended the loop, the other the empty one after it.
  EXPECT_EQ(budget.left_out(), 2u);
  EXPECT_EQ(budget.note(),
            "2 step frames were left out after the first 3, about 375 MB of pictures, the most a "
            "run draws by default (2000 frames or about 500 MB); BSTBENCH_FRAMES_LIMIT=N draws up "
            "to N frames, 0 all of them");

  frame_budget frames_only{frame_limit{}};
  // With one node a frame, the 2000 frames are used up before the bytes are.
  for (std::uint64_t i = 0; i < default_frame_limit; ++i) ASSERT_TRUE(frames_only.admits(1));
  EXPECT_FALSE(frames_only.admits(1));
  EXPECT_EQ(frames_only.note(),
            "1 step frame was left out after the first 2000, the most a run draws by default "
            "(2000 frames or about 500 MB); BSTBENCH_FRAMES_LIMIT=N draws up to N frames, 0 all "
            "of them");
}

TEST(FrameBudget, NoBoundDrawsEveryFrame) {
  frame_limit limit;
  ASSERT_TRUE(read_frame_limit("0", limit));
  frame_budget budget(limit);
  // Five times the default number of frames.
  for (int i = 0; i < 10'000; ++i) ASSERT_TRUE(budget.admits(65'535));
  EXPECT_FALSE(budget.exhausted());
}

}  // namespace
