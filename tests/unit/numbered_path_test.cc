/*
 * Checks that numbered_path fills a paint number into a file name pattern, or returns no value and
 * stores the percent sequence it refused.
 */
#include "destinations/choice/numbered_path.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberedPath, PutsThePaintNumberIntoTheName) {
  struct example {
    const char* pattern;
    std::uint64_t number;
    const char* path;
  };
  // "%%" is taken as a pair first, so the d after it in "%%d-%d" is plain text.
  const example examples[] = {
      {"tree.png", 7, "tree.png"},
      {"tree-%d.png", 7, "tree-7.png"},
      {"tree-%03d.png", 7, "tree-007.png"},
      {"tree-%03d.png", 12345, "tree-12345.png"},  // a width is the least number of digits
      {"%09d", 1, "000000001"},
      {"%d/%02d.png", 3, "3/03.png"},
      {"100%%.png", 3, "100%.png"},
      {"%%d-%d", 3, "%d-3"},
      {"", 1, ""},
  };
  for (const example& e : examples) {
    std::string refused;
    EXPECT_EQ(numbered_path(e.pattern, e.number, refused), std::optional<std::string>(e.path))
        << e.pattern;
    // Success leaves the refused text empty.
    EXPECT_EQ(refused, "");
  }
}

TEST(NumberedPath, RefusesEveryOtherPercentSequence) {
  struct example {
    const char* pattern;
    const char* refused;
  };
  // A width needs a leading 0 and one digit from 1 to 9. A good "%d" earlier in the name does not
  // save a bad sequence after it.
  const example examples[] = {
      {"tree-%x.png", "%x"},   {"tree-%5d.png", "%5d"}, {"tree-%00d.png", "%00d"},
      {"tree-%010d", "%010d"}, {"tree-%", "%"},         {"%s", "%s"},
      {"%d-%i", "%i"},         {"%0d", "%0d"},          {"%-3d", "%-"},
  };
  for (const example& e : examples) {
    std::string refused;
    EXPECT_EQ(numbered_path(e.pattern, 1, refused), std::nullopt) << e.pattern;
    EXPECT_EQ(refused, e.refused);
  }
}

}  // namespace
