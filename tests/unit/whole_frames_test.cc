/*
 * Writes marked pieces to a temporary file, takes some back through whole_frames and compares what
 * is left once more text follows; with no mark set, taking back must fail.
 */
#include "destinations/files/whole_frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What `file` holds from its start, after handing its buffer to the system.
std::string contents(std::FILE* file) {
  std::fflush(file);
  std::string text;
  std::rewind(file);
  // An int keeps EOF apart from a byte of value 0xFF.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Each test gets its own file and marks. std::tmpfile may return null, so tests assert on the file
// before using it and the destructor checks it again.
struct WholeFrames : ::testing::Test {
  std::FILE* file = std::tmpfile();
  whole_frames frames;

  void write_marked(const char* text) {
    std::fputs(text, file);
    std::fflush(file);
    frames.mark(file);
  }

  ~WholeFrames() override {
    if (file != nullptr) std::fclose(file);
  }
};

TEST_F(WholeFrames, CutBackTakesBackWhatReachedTheFileAndWhatTheBufferHolds) {
  ASSERT_NE(file, nullptr);
  write_marked("head|");
  write_marked("frame 1|");
  std::fputs("frame 2, half", file);
  // Splits the unfinished frame: this half reaches the file, the next text waits in the stdio
  // buffer.
  std::fflush(file);
  std::fputs(" and the rest, still in the buffer", file);
  ASSERT_TRUE(frames.cut_back(file));
  std::fputs("end", file);
  EXPECT_EQ(contents(file), "head|frame 1|end");
}

TEST_F(WholeFrames, ClosingBytesThatDoNotFitGoAfterTheFrameBefore) {
  ASSERT_NE(file, nullptr);
  write_marked("head|");
  write_marked("frame 1|");
  write_marked("frame 2|");
  ASSERT_TRUE(frames.drop_last_frame(file));
  std::fputs("end", file);
  EXPECT_EQ(contents(file), "head|frame 1|end");
  // The opening itself is never dropped: without it there is nothing to end.
  ASSERT_TRUE(frames.drop_last_frame(file));
  // Three marks less two drops leave only the opening's.
  EXPECT_FALSE(frames.drop_last_frame(file));
  EXPECT_TRUE(frames.any());
}

TEST_F(WholeFrames, NothingToGoBackToWithoutAMark) {
  ASSERT_NE(file, nullptr);
  std::fputs("half an opening", file);
  EXPECT_FALSE(frames.any());
  EXPECT_FALSE(frames.cut_back(file));
  EXPECT_FALSE(frames.drop_last_frame(file));
}

}  // namespace
