#include "runtime/number_text.h"

#include <charconv>

namespace {

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads hexadecimal digits up to the end; fails on an empty run or more than 32 bits.
bool parse_hex(std::string_view digits, std::uint32_t& magnitude) {
  if (digits.empty()) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = hex_digit_value(c);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFull) return false;
  }
  magnitude = static_cast<std::uint32_t>(value);
  return true;
}

// Reads decimal digits up to the end; fails on an empty run or a value above `limit`.
bool parse_decimal(std::string_view digits, std::uint64_t limit, std::uint64_t& magnitude) {
  if (digits.empty()) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return false;  // long runs of leading zeros stay in range
  }
  magnitude = value;
  return true;
}

}  // namespace

bool parse_number_text(std::string_view text, std::int32_t& number) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '$') {
    std::uint32_t magnitude = 0;
    if (!parse_hex(text.substr(1), magnitude)) return false;
    // Hexadecimal fills all 32 bits: $FFFFFFFF is -1, and the sign negates that pattern.
    std::uint32_t bits = negative ? 0u - magnitude : magnitude;
    number = static_cast<std::int32_t>(bits);
    return true;
  }
  std::uint64_t magnitude = 0;
  std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  if (!parse_decimal(text, limit, magnitude)) return false;
  number = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
  return true;
}

std::int16_t text_to_number(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::int32_t number = 0;
  if (!parse_number_text(text.substr(start), number)) return 0;
  return low_16_bits(number);
}

void append_decimal(std::string& out, std::int64_t number) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}
