/*
 * Checks that take_scroll_keys removes whole scroll sequences from a string of typed keys, returns
 * them in order and leaves the other bytes in place.
 */
#include "destinations/screens/scroll_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One input with both results of the call: the keys returned and the text that remains.
struct keys_case {
  const char* what;
  std::string typed;
  std::vector<scroll_key> taken;
  std::string left;
};

TEST(ScrollKeys, TakesWholeScrollKeysAndLeavesTheRest) {
  using k = scroll_key;
  const std::vector<keys_case> cases = {
      {"page down and up", "\x1b[6~\x1b[5~", {k::page_down, k::page_up}, ""},
      {"arrows in both cursor modes", "\x1b[A\x1bOB", {k::line_up, k::line_down}, ""},
      {"home and end", "\x1b[1~\x1b[F\x1bOH\x1b[4~", {k::top, k::bottom, k::top, k::bottom}, ""},
      {"among typed keys", "1\x1b[6~2\r", {k::page_down}, "12\r"},
      {"other sequences stay", "\x1b[15~\x1b[1;5A\x1b[C", {}, "\x1b[15~\x1b[1;5A\x1b[C"},
      {"a sequence cut short stays", "\x1b[6", {}, "\x1b[6"},
  };
  for (const keys_case& c : cases) {
    // A copy, because the call edits its argument: "1", page down, "2\r" becomes "12\r".
    std::string keys = c.typed;
    EXPECT_EQ(take_scroll_keys(keys), c.taken) << c.what;
    EXPECT_EQ(keys, c.left) << c.what;
  }
}

}  // namespace
