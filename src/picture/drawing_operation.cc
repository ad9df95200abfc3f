/*
 * Turns a drawing operation into one line of text: its name, its numeric fields and, for two
 * kinds, its text, separated by single spaces.
 */
#include "picture/drawing_operation.h"

std::string_view operation_name(operation_kind kind) {
  switch (kind) {
    case operation_kind::start_graphics:
      return "start_graphics";
    case operation_kind::set_colour:
      return "set_colour";
    case operation_kind::ellipse:
      return "ellipse";
    case operation_kind::text:
      return "text";
    case operation_kind::move_to:
      return "move_to";
    case operation_kind::line_to:
      return "line_to";
    case operation_kind::close_graphics:
      return "close_graphics";
  }
  // Reached only by a value that matches none of the cases above.
  return "unknown";
}

std::string operation_log_line(const drawing_operation& operation) {
  std::string line(operation_name(operation.kind));
  // Only the first field_count entries are written: a line_to with fields 320 and 40 gives
  // "line_to 320 40".
  for (int i = 0; i < operation.field_count; ++i) {
    line += ' ';
    line += std::to_string(operation.fields[i]);
  }
  if (operation.kind == operation_kind::start_graphics || operation.kind == operation_kind::text) {
    line += ' ';
    line += operation.text;
  }
  return line;
}
