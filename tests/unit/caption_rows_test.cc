// The caption of a text frame in rows: wrapped at blanks, long words cut, UTF-8 characters
// counted whole, the last rows kept.
#include "destinations/files/caption_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rows = std::vector<std::string>;

TEST(CaptionRows, WrapsAtBlanksAndCutsLongWords) {
  struct wrap_case {
    rows caption;
    int columns;
    rows expected;
  };
  const std::vector<wrap_case> cases = {
      {{"add 35 -> ok"}, 80, {"add 35 -> ok"}},
      {{"one two three"}, 7, {"one two", "three"}},
      {{"one two three"}, 3, {"one", "two", "thr", "ee"}},
      {{"abcdefgh ij"}, 4, {"abcd", "efgh", "ij"}},
      {{""}, 10, {""}},
      {{"a", "b c"}, 1, {"a", "b", "c"}},
      // Two-byte characters count once; a row never ends inside one.
      {{"\xC3\xA9\xC3\xA9\xC3\xA9 x"}, 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9", "x"}},
  };
  for (const wrap_case& c : cases) {
    EXPECT_EQ(caption_rows(c.caption, c.columns, 100), c.expected) << c.caption.front();
  }
}

TEST(CaptionRows, KeepsTheLastRows) {
  EXPECT_EQ(caption_rows({"find 3 -> ok", "find 3: 3 < 5 go left, 3 = 3, found"}, 20, 2),
            (rows{"find 3: 3 < 5 go", "left, 3 = 3, found"}));
  EXPECT_TRUE(caption_rows({"x"}, 10, 0).empty());
  EXPECT_TRUE(caption_rows({}, 10, 5).empty());
}

}  // namespace
