#include "picture/graphics.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "picture/driver_choice.h"
#include "picture/font8x8.h"
#include "picture/graphics_driver.h"
#include "picture/rasteriser.h"
#include "runtime/console.h"
#include "runtime/stops.h"

namespace {

constexpr std::int16_t default_colour = 15;

// Everything the facility holds between start and close.
struct facility {
  std::unique_ptr<graphics_driver> driver;
  screen picture;
  std::uint8_t colour = default_colour;
  std::int16_t x = 0, y = 0;
  bool end_hook_added = false;
};

facility& state() {
  static facility f;
  return f;
}

// A drawing operation with graphics not open ends the program, whatever the mode.
graphics_driver& open_driver() {
  facility& f = state();
  if (!f.driver) end_program(1, "BGI Error: Graphics not initialized (use InitGraph)");
  return *f.driver;
}

// The log's line for one operation: its name, its numbers and its text, if any, one blank
// between fields.
std::string operation_line(const char* name, std::initializer_list<int> fields,
                           const std::string_view* text = nullptr) {
  std::string line = name;
  for (int field : fields) {
    line += ' ';
    line += std::to_string(field);
  }
  if (text != nullptr) {
    line += ' ';
    line += *text;
  }
  return line;
}

// The start of every drawing operation: ends the program when graphics is not open, and hands
// the operation to a driver that records it.
void begin_operation(const char* name, std::initializer_list<int> fields,
                     const std::string_view* text = nullptr) {
  graphics_driver& driver = open_driver();
  if (driver.records_operations()) driver.record(operation_line(name, fields, text));
}

bool idle_while_console_waits() {
  facility& f = state();
  return f.driver && f.driver->idle(f.picture);
}

void abandon_at_end() {
  facility& f = state();
  if (f.driver) f.driver->abandon();
}

}  // namespace

void start_graphics(std::int16_t& driver, std::int16_t& mode, std::string_view directory) {
  facility& f = state();
  close_graphics();
  const char* setting = std::getenv("BSTBENCH_GRAPHICS");
  f.driver = open_chosen_driver(setting == nullptr ? "" : setting);
  if (!f.driver) {
    driver = graphics_not_found;
    return;
  }
  if (f.driver->records_operations()) {
    f.driver->record(operation_line("start_graphics", {driver, mode}, &directory));
  }
  driver = f.driver->number();
  mode = graphics_mode_640x480;
  f.picture.clear();
  f.colour = default_colour;
  f.x = 0;
  f.y = 0;
  if (!f.end_hook_added) {
    add_end_hook(abandon_at_end);
    f.end_hook_added = true;
  }
  set_console_idle_hook(idle_while_console_waits);
}

void set_colour(std::int16_t colour) {
  begin_operation("set_colour", {colour});
  state().colour = static_cast<std::uint8_t>(colour & 0x0F);
}

void ellipse(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
             std::int16_t rx, std::int16_t ry) {
  begin_operation("ellipse", {x, y, start_angle, end_angle, rx, ry});
  facility& f = state();
  draw_ellipse(f.picture, x, y, start_angle, end_angle, rx, ry, f.colour);
}

void text_at(std::int16_t x, std::int16_t y, std::string_view text) {
  begin_operation("text", {x, y}, &text);
  facility& f = state();
  draw_text(f.picture, x, y, text, f.colour);
}

void move_to(std::int16_t x, std::int16_t y) {
  begin_operation("move_to", {x, y});
  facility& f = state();
  f.x = x;
  f.y = y;
}

void line_to(std::int16_t x, std::int16_t y) {
  begin_operation("line_to", {x, y});
  facility& f = state();
  draw_line(f.picture, f.x, f.y, x, y, f.colour);
  f.x = x;
  f.y = y;
}

void close_graphics() {
  facility& f = state();
  if (!f.driver) return;
  set_console_idle_hook(nullptr);
  if (f.driver->records_operations()) f.driver->record("close_graphics");
  // The driver is released before it is closed, so that an end of the program from inside its
  // close does not abandon it a second time.
  std::unique_ptr<graphics_driver> closing = std::move(f.driver);
  closing->close(f.picture);
}

bool graphics_open() {
  return state().driver != nullptr;
}

const screen& graphics_screen() {
  return state().picture;
}

std::int16_t current_x() {
  return state().x;
}

std::int16_t current_y() {
  return state().y;
}

std::int16_t current_colour() {
  return state().colour;
}
