// File names that carry the number of the paint, so that each paint of a run writes a file of
// its own: "%d" stands for the number, "%0Nd" (N a digit 1 to 9) for the number with leading
// zeros to N digits, "%%" for a percent sign. A name without "%" is used as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// `pattern` with every number sequence replaced by `number` and every "%%" by "%"; no value
// when `pattern` holds any other sequence starting with "%", which `refused` then receives
// ("%x", "%5d", "%00d", or a "%" at the end).
std::optional<std::string> numbered_path(std::string_view pattern, std::uint64_t number,
                                         std::string& refused);
