// A second, plain reading of script mode, written straight from its rules: how the script file
// falls into lines, how an argument becomes a number, and which result line each command
// leaves. The fuzz targets hold the program to it byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/plain_tree.h"

namespace model {

// The lines that script mode reads from `file`: a line ends at a carriage return (a line feed
// right behind it belongs to that end), a Ctrl-Z ends the file, only 255 characters count.
std::vector<std::string> script_lines(std::string_view file);

// The number that a whole number text stands for (sign, then decimal digits or "$" and
// hexadecimal digits), as 32 bits; nothing when `text` is no number text or out of range.
std::optional<std::int32_t> number_text(std::string_view text);

// The argument of a script line as a number: leading blanks passed over, the rest one number
// text, else 0; the low 16 bits count.
std::int16_t argument_number(std::string_view text);

// The result file that script mode writes for `file` when "del" follows `deletion`.
// `paint_line` is what "paint" writes for a tree that is not empty, line end included (it
// depends on the graphics facility).
std::string results(std::string_view file, std::string_view paint_line,
                    plain::rule deletion = plain::rule::left_rightmost);

}  // namespace model
