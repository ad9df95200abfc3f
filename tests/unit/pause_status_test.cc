/*
 * Checks the row shown at a pause by passing the result of values_left_out_status through
 * pause_status_row and comparing the whole string, escape codes included. The status is made from
 * a count or from the values themselves, and the width then decides how much of it is shown.
 */
#include "destinations/screens/pause_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Code 2 turns faint text on and 22 goes back to normal intensity, so text after the row is not
// dimmed.
std::string dimmed(const std::string& text) {
  return "\x1b[2m" + text + "\x1b[22m";
}

struct status_case {
  std::size_t left_out;
  int columns;
  std::string row;
};

TEST(PauseStatus, SaysWhatIsLeftOutAsFarAsTheWidthAllows) {
  const std::vector<status_case> cases = {
      {0, 80, dimmed("Enter: continue")},
      {12, 80,
       dimmed("12 values not shown: widen the window, or use outline  --  Enter: continue")},
      {1, 80, dimmed("1 value not shown: widen the window, or use outline  --  Enter: continue")},
      {12, 60, dimmed("12 values not shown  --  Enter: continue")},
      {12, 30, dimmed("Enter: continue")},
      {12, 8, dimmed("Enter:")},
      {12, 1, ""},
  };
  for (const status_case& c : cases) {
    EXPECT_EQ(pause_status_row(values_left_out_status(c.left_out), c.columns), c.row)
        << c.left_out << " at " << c.columns;
  }
}

TEST(PauseStatus, NamesTheValuesLeftOutWhereTheyFitElseCountsThem) {
  const std::vector<std::string> two = {"713", "[-450]"};
  EXPECT_EQ(pause_status_row(values_left_out_status(two), 80),
            dimmed("not shown: -450, 713  --  Enter: continue"));
  // The row that names the values is itself 41 characters long and is not used at 41 columns: a
  // row has to be shorter than the width.
  EXPECT_EQ(pause_status_row(values_left_out_status(two), 41),
            dimmed("2 values not shown  --  Enter: continue"));
  std::vector<std::string> many;
  // Twenty values of four digits with their separators take 118 characters, so at 80 columns only
  // the count can fit.
  for (int v = 1000; v < 1020; ++v) many.push_back(std::to_string(v));
  EXPECT_EQ(pause_status_row(values_left_out_status(many), 80),
            dimmed("20 values not shown: widen the window, or use outline  --  Enter: continue"));
  EXPECT_EQ(pause_status_row(values_left_out_status(std::vector<std::string>{}), 80),
            dimmed("Enter: continue"));
}

}  // namespace
