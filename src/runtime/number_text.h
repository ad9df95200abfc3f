// The written form of numbers: reading a number text and writing a number in decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads `text` as one whole number text: an optional sign, then decimal digits or a dollar sign
// and hexadecimal digits. Decimal must fit in 32 signed bits and hexadecimal in 32 bits.
// Returns false, leaving `number` alone, when `text` is anything else.
bool parse_number_text(std::string_view text, std::int32_t& number);

// The low 16 bits of a 32-bit number, as a signed 16-bit number (70000 gives 4464).
inline std::int16_t low_16_bits(std::int32_t number) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(number)));
}

// Passes over leading blanks, then reads the rest as one number text; 0 when it is none.
std::int16_t text_to_number(std::string_view text);

// Appends `number` in decimal, with a leading "-" when negative, unpadded.
void append_decimal(std::string& out, std::int64_t number);
