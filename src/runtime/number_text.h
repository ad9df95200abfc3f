// The written form of numbers: reading a number text and writing a number in decimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a text holds where a number text is expected.
enum class number_text_verdict {
  number,        // one whole number text
  empty,         // nothing at all
  no_digits,     // no digits where the number should start ("x", "-", "$G")
  text_follows,  // a run of digits with more text behind it ("5 ", "5x")
  out_of_range,  // only digits, but beyond 32 bits ("99999999999", "$100000000")
};

// What reading a text as one number text found: the verdict, the 32-bit value (for `number`),
// and how many characters the sign and digits take (where following text starts).
struct number_text_reading {
  number_text_verdict verdict = number_text_verdict::empty;
  std::int32_t value = 0;
  std::size_t length = 0;
};

// Reads `text` as one whole number text: an optional sign, then decimal digits or a dollar sign
// and hexadecimal digits. Decimal must fit in 32 signed bits and hexadecimal in 32 bits.
number_text_reading read_number_text(std::string_view text);

// Reads `text` as one whole number text (see read_number_text). Returns false, leaving
// `number` alone, when `text` is anything else.
bool parse_number_text(std::string_view text, std::int32_t& number);

// The low 16 bits of a 32-bit number, as a signed 16-bit number (70000 gives 4464).
inline std::int16_t low_16_bits(std::int32_t number) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(number)));
}

// The part of an argument text that is read as the number: what follows its leading blanks.
std::string_view argument_number_text(std::string_view text);

// Passes over leading blanks, then reads the rest as one number text; 0 when it is none.
std::int16_t text_to_number(std::string_view text);
// The same; `as_written` tells whether the rest was one number text whose value has 16 bits,
// so that the number is the one written.
std::int16_t text_to_number(std::string_view text, bool& as_written);

// Appends `number` in decimal, with a leading "-" when negative, unpadded.
void append_decimal(std::string& out, std::int64_t number);
