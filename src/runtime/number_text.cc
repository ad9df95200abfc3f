#include "runtime/number_text.h"

#include <charconv>

namespace {

// The value of `c` as a digit of `base`, or a value of `base` or more when it is none.
template <unsigned base>
unsigned digit_value(char c) {
  unsigned decimal = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
  if (base == 10 || decimal <= 9) return decimal;
  unsigned letter = (static_cast<unsigned>(static_cast<unsigned char>(c)) | 0x20u) - 'a';
  return letter < 6 ? letter + 10 : base;
}

// The digits at the start of a text: how many there are, and their value unless it went
// beyond the limit.
struct digit_run {
  std::size_t length = 0;
  std::uint64_t value = 0;
  bool too_large = false;
};

// The rest of a run of digits whose value went beyond the limit: only counted.
template <unsigned base>
[[gnu::noinline]] digit_run count_rest_of_run(std::string_view text, std::size_t from) {
  while (from < text.size() && digit_value<base>(text[from]) < base) ++from;
  return {from, 0, true};
}

// Reads the digits of `base` at the start of `text`. Once the value passes `limit` the rest of
// the run is only counted, so long runs cannot overflow; long runs of leading zeros stay in
// range.
template <unsigned base>
digit_run read_digits(std::string_view text, std::uint64_t limit) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    unsigned digit = digit_value<base>(text[i]);
    if (digit >= base) break;
    value = value * base + digit;
    if (value > limit) return count_rest_of_run<base>(text, i + 1);
  }
  return {i, value, false};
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
  digit_run run = hexadecimal ? read_digits<16>(text.substr(start), limit)
                              : read_digits<10>(text.substr(start), limit);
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

std::int16_t text_to_number(std::string_view text, bool& as_written) {
  std::int32_t number = 0;
  as_written = parse_number_text(argument_number_text(text), number);
  const std::int16_t low = low_16_bits(number);
  as_written = as_written && low == number;
  return low;
}

void append_decimal(std::string& out, std::int64_t number) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}
