// A script line as its command text and its argument text.
#pragma once

#include <string_view>

// The command text and the argument text of a script line, split at its first blank.
struct script_command {
  std::string_view command;
  std::string_view argument;
};

// Splits `line` at its first blank; a line without a blank is both command and argument.
// Inline: script mode splits every line, and a call would hand the pair back through memory.
inline script_command split_script_line(std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}
