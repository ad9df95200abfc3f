/*
 * Compares value_index with a std::set for every 16-bit value, then checks that removed and
 * cleared values are no longer found.
 */
#include "tree/value_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The neighbour query against an ordered set, across word and summary boundaries.
TEST(ValueIndex, FindsNearestPresentValues) {
  auto index = std::make_unique<value_index>();
  std::set<int> present = {-32768, -32767, -100, -1, 0, 63, 64, 4095, 4096, 32766, 32767};
  for (int v : present) index->put(static_cast<std::int16_t>(v), 1, 1);
  // The counter is an int because an int16_t can't exceed 32767, so the loop would never end.
  for (int v = -32768; v <= 32767; ++v) {
    auto value = static_cast<std::int16_t>(v);
    EXPECT_EQ(index->contains(value), present.count(v) == 1) << v;
    std::int16_t found = 0;
    // The first member not below v: 1 gives 63, while 63 gives itself.
    auto above = present.lower_bound(v);
    ASSERT_EQ(index->find_at_or_above(value, found), above != present.end()) << v;
    if (above != present.end()) {
      EXPECT_EQ(found, *above) << v;
    }
  }
}

TEST(ValueIndex, RemoveAndClear) {
  auto index = std::make_unique<value_index>();
  index->put(10, 1, 2);
  index->put(20, 3, 3);
  index->remove(10);
  std::int16_t found = 0;
  EXPECT_FALSE(index->contains(10));
  EXPECT_TRUE(index->find_at_or_above(-5, found));
  EXPECT_EQ(found, 20);
  index->clear();
  // Starting from the lowest int16_t covers the whole range, so false means 20 is gone too.
  EXPECT_FALSE(index->find_at_or_above(-32768, found));
}

}  // namespace
