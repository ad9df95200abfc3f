// The distance behind every "did you mean": each kind of slip, swaps as one, letter case.
#include "runtime/edit_distance.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct distance_case {
  std::string_view a;
  std::string_view b;
  letter_case compared;
  std::size_t distance;
};

constexpr distance_case cases[] = {
    {"check", "check", letter_case::counts, 0},
    {"", "", letter_case::counts, 0},
    {"", "quiz", letter_case::counts, 4},
    {"grade", "", letter_case::counts, 5},
    {"chek", "check", letter_case::counts, 1},   // left out
    {"quizz", "quiz", letter_case::counts, 1},   // put in
    {"chack", "check", letter_case::counts, 1},  // changed
    {"hlep", "help", letter_case::counts, 1},    // swapped with a neighbour
    {"ehlp", "help", letter_case::counts, 1},    // a swap at the start
    {"hepl", "help", letter_case::counts, 1},    // and at the end
    {"ca", "abc", letter_case::counts, 3},       // no edits of a swapped pair: not 2
    {"vresoin", "version", letter_case::counts, 2},
    {"kitten", "sitting", letter_case::counts, 3},
    {"HELP", "help", letter_case::counts, 4},
    {"HELP", "help", letter_case::ignored, 0},
    {"Fnid", "find", letter_case::ignored, 1},
    {"lKp", "LKP", letter_case::ignored, 0},
    {"pKL", "KLP", letter_case::ignored, 2},
    {"[", "{", letter_case::ignored, 1},  // only letters have a case
    {"@", "`", letter_case::ignored, 1},
};

TEST(EditDistance, CountsEachSlipOnce) {
  for (const distance_case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(edit_distance(c.a, c.b, c.compared), c.distance);
    EXPECT_EQ(edit_distance(c.b, c.a, c.compared), c.distance);  // either way round
  }
}

// Long words take their table from the heap; the distance is the same.
TEST(EditDistance, MeasuresLongWordsAlike) {
  const std::string long_word(300, 'a');
  EXPECT_EQ(edit_distance(long_word, long_word + "b"), 1u);
  std::string changed = long_word;
  changed[0] = 'b';
  changed[150] = 'c';
  EXPECT_EQ(edit_distance(long_word, changed), 2u);
  EXPECT_EQ(edit_distance(long_word, std::string(300, 'A'), letter_case::ignored), 0u);
  EXPECT_EQ(edit_distance(long_word, "add"), 299u);  // one "a" kept
  EXPECT_EQ(edit_distance(std::string(64, 'x'), std::string(63, 'x')), 1u);
}

}  // namespace
