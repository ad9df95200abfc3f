#include "graphics/drawing_operation.h"

namespace {

// In the order of operation_kind.
constexpr std::string_view operation_names[] = {
    "start_graphics", "set_colour", "ellipse",        "text",
    "move_to",        "line_to",    "close_graphics", "drawing_size",
};

// The operation's name as the log writes it ("ellipse", "line_to", ...).
std::string_view operation_name(operation_kind kind) {
  return operation_names[static_cast<std::size_t>(kind)];
}

}  // namespace

std::string operation_log_line(const drawing_operation& operation) {
  std::string line(operation_name(operation.kind));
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
