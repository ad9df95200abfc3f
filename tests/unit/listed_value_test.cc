// The text of a listed value, made a word at a time, and the sink's write of such a word.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/listed_value.h"
#include "runtime/output_sink.h"

namespace {

std::string text_of(const listed_value& listed) {
  char bytes[sizeof listed.bytes];
  std::memcpy(bytes, &listed.bytes, sizeof bytes);
  return std::string(bytes, listed.length);
}

// Every value of the range, as the decimal text of the standard library and one blank.
TEST(ListedValue, EveryValueReadsAsItsDecimalAndABlank) {
  for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
    char digits[8];
    char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    const std::string expected = std::string(digits, static_cast<std::size_t>(end - digits)) + " ";
    ASSERT_EQ(text_of(listed_value_of(static_cast<std::int16_t>(v))), expected) << v;
  }
}

// Words written across the sink's block boundaries come out whole and in order, with nothing
// of the bytes past their length.
TEST(ListedValue, WordsAcrossTheSinksBlocksComeOutWhole) {
  output_sink sink{output_sink::in_memory_t{}};
  std::string expected;
  for (int i = 0; i < 40'000; ++i) {
    const auto v = static_cast<std::int16_t>(i * 7919);
    const listed_value listed = listed_value_of(v);
    sink.write_word(listed.bytes, listed.length);
    expected += text_of(listed);
    if (i % 1000 == 0) {
      sink.write("\r\n");
      expected += "\r\n";
    }
  }
  sink.flush();
  std::string written;
  sink.move_written_to(written);
  EXPECT_EQ(written, expected);
}

}  // namespace
