#include "destinations/choice/numbered_path.h"

namespace {

// `number` in decimal, with leading zeros up to `width` digits.
std::string padded(std::uint64_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The length of the sequence at the start of `rest` (which starts with '%') and its width;
// zero when it is not one of the three that a name may hold.
std::size_t sequence_length(std::string_view rest, std::size_t& width) {
  width = 0;
  if (rest.size() >= 2 && (rest[1] == 'd' || rest[1] == '%')) return 2;
  if (rest.size() >= 4 && rest[1] == '0' && rest[2] >= '1' && rest[2] <= '9' && rest[3] == 'd') {
    width = static_cast<std::size_t>(rest[2] - '0');
    return 4;
  }
  return 0;
}

// What is refused at the start of `rest`: the percent sign, the digits after it and the
// character that follows them ("%x", "%5d", "%010d", or "%" alone at the end).
std::string refused_sequence(std::string_view rest) {
  std::size_t end = 1;
  while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
  if (end < rest.size()) ++end;
  return std::string(rest.substr(0, end));
}

}  // namespace

std::optional<std::string> numbered_path(std::string_view pattern, std::uint64_t number,
                                         std::string& refused) {
  std::string path;
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern[at] != '%') {
      path += pattern[at++];
      continue;
    }
    std::size_t width = 0;
    const std::size_t length = sequence_length(pattern.substr(at), width);
    if (length == 0) {
      refused = refused_sequence(pattern.substr(at));
      return std::nullopt;
    }
    path += pattern[at + 1] == '%' ? std::string("%") : padded(number, width);
    at += length;
  }
  return path;
}
