#include "runtime/number_text.h"

#include <charconv>

namespace {

int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base != 16) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digits at the start of a text: how many there are, and their value while it stays
// within the limit.
struct digit_run {
  std::size_t length = 0;
  std::uint64_t value = 0;
  bool too_large = false;
};

// Reads the digits of `base` at the start of `text`. The value stops growing once it passes
// `limit`, so long runs cannot overflow; long runs of leading zeros stay in range.
digit_run read_digits(std::string_view text, int base, std::uint64_t limit) {
  digit_run run;
  for (char c : text) {
    int digit = digit_value(c, base);
    if (digit < 0) break;
    ++run.length;
    if (run.too_large) continue;
    run.value = run.value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (run.value > limit) run.too_large = true;
  }
  return run;
}

}  // namespace

number_text_reading read_number_text(std::string_view text) {
  number_text_reading reading;
  if (text.empty()) return reading;
  std::size_t start = 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    start = 1;
  }
  bool hexadecimal = start < text.size() && text[start] == '$';
  if (hexadecimal) ++start;
  std::uint64_t limit = hexadecimal ? 0xFFFFFFFFull : negative ? 2147483648ull : 2147483647ull;
  digit_run run = read_digits(text.substr(start), hexadecimal ? 16 : 10, limit);
  reading.length = start + run.length;
  if (run.length == 0) {
    reading.verdict = number_text_verdict::no_digits;
  } else if (reading.length < text.size()) {
    reading.verdict = number_text_verdict::text_follows;
  } else if (run.too_large) {
    reading.verdict = number_text_verdict::out_of_range;
  } else {
    reading.verdict = number_text_verdict::number;
    if (hexadecimal) {
      // Hexadecimal fills all 32 bits: $FFFFFFFF is -1, and the sign negates that pattern.
      auto magnitude = static_cast<std::uint32_t>(run.value);
      reading.value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    } else {
      auto magnitude = static_cast<std::int64_t>(run.value);
      reading.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    }
  }
  return reading;
}

bool parse_number_text(std::string_view text, std::int32_t& number) {
  number_text_reading reading = read_number_text(text);
  if (reading.verdict != number_text_verdict::number) return false;
  number = reading.value;
  return true;
}

std::string_view argument_number_text(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start);
}

std::int16_t text_to_number(std::string_view text) {
  std::int32_t number = 0;
  if (!parse_number_text(argument_number_text(text), number)) return 0;
  return low_16_bits(number);
}

void append_decimal(std::string& out, std::int64_t number) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}
