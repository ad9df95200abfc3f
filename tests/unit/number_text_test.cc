/*
 * Checks the reading of number texts at three depths: text_to_number folds a text into 16 bits,
 * parse_number_text reports success and fills a 32-bit number, and read_number_text also tells why
 * and where a text stops being a number. The cases stand in tables that a loop walks, and the
 * failure messages there quote the text at fault. The last test covers the way back, from a number
 * to decimal digits.
 */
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
  // A value beyond 16 bits wraps: 70000 - 65536 = 4464, and 32768 becomes -32768. A value beyond
  // 32 bits is refused instead of wrapped, since the low 16 bits of -2147483649 would give -1, not
  // 0. Leading spaces are skipped, but a tab or a trailing space spoils the text.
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
  // A value that no text here yields, so even a partial result such as the 12 of "12a" would show.
  std::int32_t number = 123;
  EXPECT_FALSE(parse_number_text("12a", number));
  EXPECT_EQ(number, 123);
  EXPECT_TRUE(parse_number_text("-2147483648", number));
  EXPECT_EQ(number, INT32_MIN);
}

TEST(ParseNumberText, RejectsThousandsOfDigitsBeyondTheRange) {
  std::int32_t number = 0;
  // Length alone does not decide: 5000 nines are out of range, while 5000 zeros before a 7 still
  // give 7.
  EXPECT_FALSE(parse_number_text(std::string(5000, '9'), number));
  EXPECT_TRUE(parse_number_text(std::string(5000, '0') + "7", number));
  EXPECT_EQ(number, 7);
}

struct verdict_case {
  const char* text;
  number_text_verdict verdict;
  std::size_t length;  // where the sign and digits end
};

// Why a text is no number: the checker's words rest on these verdicts, and text_to_number on
// exactly the `number` one.
TEST(ReadNumberText, TellsWhyATextIsNoNumber) {
  using v = number_text_verdict;
  // The length counts the sign and the $ too, so "-$1F" gives 4. Text after the digits outranks
  // the range: "99999999999 " with its trailing space is text_follows, not out_of_range. A sign
  // must come before the $, so "$-1" stops after one character.
  const verdict_case cases[] = {
      {"5", v::number, 1},
      {"-$1F", v::number, 4},
      {"", v::empty, 0},
      {"x", v::no_digits, 0},
      {"-", v::no_digits, 1},
      {"$", v::no_digits, 1},
      {"+$G", v::no_digits, 2},
      {"$-1", v::no_digits, 1},
      {"5 ", v::text_follows, 1},
      {"-12x", v::text_follows, 3},
      {"0x1F", v::text_follows, 1},
      {"$1FG", v::text_follows, 3},
      {"99999999999 ", v::text_follows, 11},
      {"99999999999", v::out_of_range, 11},
      {"-2147483649", v::out_of_range, 11},
      {"$100000000", v::out_of_range, 10},
  };
  for (const auto& c : cases) {
    number_text_reading reading = read_number_text(c.text);
    EXPECT_EQ(reading.verdict, c.verdict) << "text \"" << c.text << "\"";
    EXPECT_EQ(reading.length, c.length) << "text \"" << c.text << "\"";
  }
  EXPECT_EQ(read_number_text("-$1").value, -1);
  // The reading keeps the full 32-bit value; text_to_number gives 4464 for the same text.
  EXPECT_EQ(read_number_text("70000").value, 70000);
}

TEST(AppendDecimal, WritesUnpaddedWithMinusSign) {
  std::string out;
  append_decimal(out, -32768);
  out += '|';
  append_decimal(out, 0);
  out += '|';
  // 65535 must not wrap to -1 here, unlike in text_to_number.
  append_decimal(out, 65535);
  EXPECT_EQ(out, "-32768|0|65535");
}

}  // namespace
