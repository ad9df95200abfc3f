// The verdict line of one answer: which value of a listing differs first (as an English
// ordinal), how long texts are cut, and when an answer counts as right.
#include <gtest/gtest.h>

#include <string>

#include "modes/exercise/answer_check.h"

namespace {

answer_line written(std::string text, bool longer = false) {
  return {std::move(text), longer};
}

std::string verdict(std::string_view what, bool listing, std::string_view result_line,
                    const answer_line* answer) {
  std::string out;
  append_verdict_line(out, {9, what, listing}, result_line, answer);
  return out;
}

// A listing of the values 1 to `count`, as script mode writes it (a blank after each).
std::string listing(int count) {
  std::string line;
  for (int v = 1; v <= count; ++v) line += std::to_string(v) + " ";
  return line;
}

TEST(AnswerCheck, TheFirstDifferentValueIsNamedInEnglish) {
  const struct {
    int differs_at;
    const char* ordinal;
  } cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
               {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
               {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {122, "122nd"}};
  for (const auto& c : cases) {
    std::string expected = listing(130);
    std::string answer = listing(c.differs_at - 1) + "0";
    answer_line line = written(answer);
    std::string out = verdict("KLP", true, expected, &line);
    EXPECT_TRUE(out.ends_with(std::string("(from the ") + c.ordinal + " value on)")) << out;
  }
}

TEST(AnswerCheck, RightWrongAndNoAnswer) {
  answer_line ok = written("ok");
  answer_line listed = written("50 30 20 40 70");
  answer_line swapped = written("50 20 30 40 70");
  answer_line dash = written("-");
  answer_line cut_off = written("ok", true);
  EXPECT_EQ(verdict("KLP", true, "50 30 20 40 70 ", &listed), "line 9: KLP: right");
  EXPECT_EQ(verdict("KLP", true, "50 30 20 40 70 ", &swapped),
            "line 9: KLP: wrong: expected \"50 30 20 40 70\", you wrote \"50 20 30 40 70\" "
            "(from the 2nd value on)");
  EXPECT_EQ(verdict("LKP", true, "", &dash), "line 9: LKP: right");
  EXPECT_EQ(verdict("find 3", false, "ok", &ok), "line 9: find 3: right");
  EXPECT_EQ(verdict("deep", false, "3", nullptr), "line 9: deep: no answer");
  // Text beyond what was kept makes the answer longer than the expected one.
  EXPECT_EQ(verdict("find 3", false, "ok", &cut_off),
            "line 9: find 3: wrong: expected \"ok\", you wrote \"ok\"...");
}

TEST(AnswerCheck, LongTextsAreCutAt200Characters) {
  std::string expected = listing(100);  // 291 characters with its blanks
  std::string sevens(200, '7');
  answer_line exact = written(sevens);
  answer_line over = written(sevens + "7");
  std::string start = "line 9: LKP: wrong: expected \"";
  start += expected.substr(0, 200);
  start += "\"..., you wrote \"";
  start += sevens;
  EXPECT_EQ(verdict("LKP", true, expected, &exact), start + "\" (from the 1st value on)");
  EXPECT_EQ(verdict("LKP", true, expected, &over), start + "\"... (from the 1st value on)");
}

}  // namespace
