// A value of a listing as its text: the decimal digits, a minus before them for a negative
// value, and one blank after them, in the low bytes of one word. A listing writes hundreds of
// thousands of them, so the text is made without a loop or a branch on the number of digits,
// and written as the whole word.
#pragma once

#include <array>
#include <cstdint>

struct listed_value {
  std::uint64_t bytes;  // the text from the low byte up; at most 7 bytes ("-32768 ")
  std::uint32_t length;
};

namespace listed_value_detail {

// "00" to "99", the two digits of each number below 100 as a little-endian pair.
constexpr std::array<std::uint16_t, 100> digit_pairs = [] {
  std::array<std::uint16_t, 100> pairs{};
  for (unsigned n = 0; n < 100; ++n) {
    pairs[n] = static_cast<std::uint16_t>(('0' + n / 10) | ('0' + n % 10) << 8);
  }
  return pairs;
}();

}  // namespace listed_value_detail

inline listed_value listed_value_of(std::int16_t value) {
  using listed_value_detail::digit_pairs;
  const bool negative = value < 0;
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // Five digits with leading zeros ("00042"), then the leading zeros shifted out.
  const std::uint32_t hundreds = magnitude / 100;
  const std::uint64_t five_digits = static_cast<std::uint64_t>('0' + hundreds / 100) |
                                    std::uint64_t{digit_pairs[hundreds % 100]} << 8 |
                                    std::uint64_t{digit_pairs[magnitude % 100]} << 24;
  const std::uint32_t digits =
      1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) + (magnitude >= 10000);
  std::uint64_t text = five_digits >> (8 * (5 - digits));
  text = negative ? text << 8 | '-' : text;
  const std::uint32_t length = digits + negative;
  return {text | std::uint64_t{' '} << (8 * length), length + 1};
}
