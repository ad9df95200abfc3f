#include "modes/script_driver_read_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The number of an add or del line as the read-ahead scan reads it, or nothing where the scan
// leaves the line to the reader alone. The scan reads eight bytes past the number's start, so
// the text is followed by more bytes, as it is in the script's buffer.
std::optional<int> scanned(const std::string& text) {
  const std::string buffer = text + "add 1\r\nadd 2\r\n";
  std::int16_t value = 0;
  const char* end = script_read_ahead::read_value(buffer.data(), value);
  if (end == nullptr) return std::nullopt;
  EXPECT_EQ(*end, '\r') << text;
  EXPECT_EQ(end - buffer.data(), static_cast<std::ptrdiff_t>(text.find('\r'))) << text;
  return value;
}

TEST(ScriptReadAhead, ReadsTheNumbersOfPlainLines) {
  struct number_case {
    const char* text;
    int value;
  } cases[] = {
      {"0\r", 0},       {"-0\r", 0},        {"5\r\n", 5},       {"-7\r\n", -7},
      {"42\r", 42},     {"00042\r", 42},    {"32767\r", 32767}, {"-32768\r", -32768},
      {"1234\r", 1234}, {"-9999\r", -9999}, {"10000\r", 10000}, {"-10001\r", -10001},
  };
  for (const auto& c : cases) EXPECT_EQ(scanned(c.text), c.value) << c.text;
}

// Lines the reader reads in its own way (a number out of range, more digits, blanks, other
// characters, a line feed alone) are not read ahead: only the reader decides what they do.
TEST(ScriptReadAhead, LeavesEveryOtherLineToTheReader) {
  for (const char* text :
       {"32768\r", "-32769\r", "99999\r", "000042\r", "123456789\r", "\r", "-\r", "--5\r", "+5\r",
        " 5\r", "5 \r", "5\n", "5\x1a", "12a\r", "1.5\r", "0x10\r", "\xb5\r", "5\t\r"}) {
    EXPECT_EQ(scanned(text), std::nullopt) << text;
  }
}

}  // namespace
