// One operation of the graphics facility as the drivers that follow the drawing step by step
// receive it: the log writes it as a line, the vector and character pictures draw from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/screen.h"

enum class operation_kind : std::uint8_t {
  start_graphics,  // fields: driver, mode; text: the driver directory
  set_colour,      // fields: colour
  ellipse,         // fields: x, y, start angle, end angle, rx, ry
  text,            // fields: x, y; text: what is written
  move_to,         // fields: x, y
  line_to,         // fields: x, y (the line runs from the current point, `from_x`, `from_y`)
  close_graphics,  // no fields
  drawing_size,    // fields: width, height, text scale (a drawing that is not 640 by 480)
};

struct drawing_operation {
  operation_kind kind;
  std::array<int, 6> fields{};
  int field_count = 0;
  std::string_view text;
  // The current point and colour before the operation: where a line starts and what colour
  // everything is drawn in.
  int from_x = 0, from_y = 0;
  std::uint8_t colour = white_colour;
  // How many pixels each pixel of the 8 by 8 font takes across and down: 1 on the standard
  // screen, more on a drawing that chose its own size.
  std::uint8_t text_scale = 1;
};

// The log's line for `operation`: its name, its fields and its text (when it has one), one
// blank between them, no line end.
std::string operation_log_line(const drawing_operation& operation);
