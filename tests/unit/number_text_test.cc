#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct conversion_case {
  const char* text;
  std::int16_t number;
};

// text_to_number on the argument texts of script lines: anything that is not one whole
// number text gives 0, and the low 16 bits of a 32-bit number count.
TEST(TextToNumber, ConvertsArgumentTexts) {
  const conversion_case cases[] = {
      {"5", 5},
      {" 5", 5},
      {"   -7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"70000", 4464},
      {"65535", -1},
      {"65536", 0},
      {"-32768", -32768},
      {"32768", -32768},
      {"2147483647", -1},
      {"-2147483648", 0},
      {"$FFFFFFFF", -1},
      {"$7FFF", 32767},
      {"0000000000000000000000000000000000000042", 42},
      // no number text
      {"", 0},
      {" ", 0},
      {"5 ", 0},
      {"5x", 0},
      {"5 6", 0},
      {"x", 0},
      {"add", 0},
      {"+", 0},
      {"-", 0},
      {"$", 0},
      {"$G", 0},
      {"\t5", 0},
      {"99999999999", 0},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"$100000000", 0},
      {"+-5", 0},
      {"5.0", 0},
      {"0x10", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_to_number(c.text), c.number) << "text \"" << c.text << "\"";
  }
}

TEST(ParseNumberText, LeavesTheNumberAloneOnFailure) {
  std::int32_t number = 123;
  EXPECT_FALSE(parse_number_text("12a", number));
  EXPECT_EQ(number, 123);
  EXPECT_TRUE(parse_number_text("-2147483648", number));
  EXPECT_EQ(number, INT32_MIN);
}

TEST(ParseNumberText, RejectsThousandsOfDigitsBeyondTheRange) {
  std::int32_t number = 0;
  EXPECT_FALSE(parse_number_text(std::string(5000, '9'), number));
  EXPECT_TRUE(parse_number_text(std::string(5000, '0') + "7", number));
  EXPECT_EQ(number, 7);
}

TEST(AppendDecimal, WritesUnpaddedWithMinusSign) {
  std::string out;
  append_decimal(out, -32768);
  out += '|';
  append_decimal(out, 0);
  out += '|';
  append_decimal(out, 65535);
  EXPECT_EQ(out, "-32768|0|65535");
}

}  // namespace
