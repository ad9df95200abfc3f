/*
 * Both parts are views into `line`, valid only while its text lives.
 */
#include "modes/operations/script_command.h"

script_command split_script_line(std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}
