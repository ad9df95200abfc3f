// The marks of a class: the summary's median and range, and the CSV table's quoting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/exercise/marks_table.h"
#include "modes/exercise/sheet_marks.h"

namespace {

// Puts every question under kind 0, which the summary and the table both show as "add"; the other
// kinds stay at zero.
sheet_marks marks(std::uint32_t right, std::uint32_t total) {
  sheet_marks m;
  m.right = right;
  m.total = total;
  m.right_of_kind[0] = right;
  m.asked_of_kind[0] = total;
  return m;
}

TEST(ClassMarks, TheMedianAndTheRange) {
  // The marks come unsorted, so the middle one, 10, is found by rank and not by position.
  EXPECT_EQ(class_summary_lines({marks(3, 19), marks(19, 19), marks(10, 19)}, 1)[1],
            "right answers per sheet: median 10 of 19, range 3 to 19");
  // With an even number of sheets the median is the mean of the middle two: (3 + 4) / 2 = 3.5.
  EXPECT_EQ(class_summary_lines({marks(3, 19), marks(4, 19)}, 0)[1],
            "right answers per sheet: median 3.5 of 19, range 3 to 4");
  // Totals differ here, so no single "of N" fits the median.
  EXPECT_EQ(class_summary_lines({marks(3, 13), marks(20, 25)}, 0)[1],
            "right answers per sheet: median 11.5, range 3 to 20 (sheets of 13 to 25 questions)");
  std::vector<std::string> lines = class_summary_lines({marks(3, 19), marks(4, 19)}, 2);
  // The second argument counts unmarked sheets: 2 marked + 2 = 4.
  EXPECT_EQ(lines[0], "2 of 4 sheets marked");
  EXPECT_EQ(lines[2], "add: 7 of 38 right");
  EXPECT_EQ(lines.back(), "find: 0 of 0 right");
  EXPECT_EQ(class_summary_lines({}, 3), (std::vector<std::string>{"0 of 3 sheets marked"}));
}

TEST(ClassMarks, TheTableQuotesWhatNeedsIt) {
  std::vector<marks_row> rows = {
      {"plain.txt", "--seed 1", marks(2, 3)},
      {"a,b \"c\".txt", "--seed 2", std::nullopt},
      {" blank.txt", "", std::nullopt},
  };
  std::vector<std::string> lines = marks_table_lines(rows);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "sheet,options,right,total,add,del,LKP,KLP,deep,level,find");
  EXPECT_EQ(lines[1], "plain.txt,--seed 1,2,3,2,0,0,0,0,0,0");
  // A sheet without marks leaves its nine number fields empty, not zero.
  EXPECT_EQ(lines[2], "\"a,b \"\"c\"\".txt\",--seed 2,,,,,,,,,");
  EXPECT_EQ(lines[3], "\" blank.txt\",,,,,,,,,,");
}

}  // namespace
