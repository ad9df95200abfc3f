#include "graphics/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/font8x8.h"
#include "graphics/picture_destination.h"
#include "graphics/rasteriser.h"
#include "runtime/console.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

constexpr std::uint8_t default_colour = white_colour;

// Everything the facility holds between start and close.
struct facility {
  std::unique_ptr<picture_destination> driver;
  screen picture;
  std::uint8_t colour = default_colour;
  std::int16_t x = 0, y = 0;
  std::uint8_t text_scale = 1;
  drawn_tree tree;                   // the tree drawn, when the driver wants it
  std::vector<std::string> caption;  // what happened since the previous frame
  bool caption_ahead = false;        // the caption says what a step is about to do
  bool finished = false;             // the driver has been handed the finished drawing
  bool pauses = false;               // a pause for Enter follows the finished drawing
  bool pixels = true;                // the driver shows the screen's pixels
  bool end_hook_added = false;
  // Every destination that writes a file failed a write: frames without a pause, which go to
  // the files only, are no longer opened.
  bool files_take_no_frames = false;
};

facility& state() {
  static facility f;
  return f;
}

destination_opener chosen_opener = nullptr;

// The setting of BSTBENCH_GRAPHICS; unset is empty.
std::string_view graphics_setting() {
  const char* setting = std::getenv("BSTBENCH_GRAPHICS");
  return setting == nullptr ? "" : setting;
}

// The operation as a driver that records it sees it, with the current point and colour.
drawing_operation describe(operation_kind kind, std::initializer_list<int> fields,
                           std::string_view text) {
  const facility& f = state();
  drawing_operation operation{};
  operation.kind = kind;
  for (int field : fields) operation.fields[operation.field_count++] = field;
  operation.text = text;
  operation.from_x = f.x;
  operation.from_y = f.y;
  operation.colour = f.colour;
  operation.text_scale = f.text_scale;
  return operation;
}

// A drawing operation with graphics not open ends the program, whatever the mode.
picture_destination& open_destination() {
  facility& f = state();
  if (!f.driver) end_program(1, "BGI Error: Graphics not initialized (use InitGraph)");
  return *f.driver;
}

// The start of every drawing operation: ends the program when graphics is not open, and hands
// the operation to a driver that records it.
void begin_operation(operation_kind kind, std::initializer_list<int> fields,
                     std::string_view text = {}) {
  picture_destination& driver = open_destination();
  if (!driver.records_operations()) return;
  driver.record(describe(kind, fields, text));
}

// With a file driver and the keys at a terminal, the pause at paint would show nothing: say
// once per run where the picture went and that Enter goes on.
void note_destination(const picture_destination& driver) {
  static bool noted = false;
  if (noted || !console_input_is_terminal()) return;
  const std::string path = driver.destination();
  if (path.empty()) return;
  tell("the picture is in " + path + "; press Enter to go on");
  noted = true;
}

bool idle_while_console_waits() {
  facility& f = state();
  return f.driver && f.driver->idle(f.picture);
}

void keys_while_console_waits(std::string& keys) {
  facility& f = state();
  if (f.driver) f.driver->take_keys(keys);
}

void abandon_at_end() {
  facility& f = state();
  if (f.driver) f.driver->abandon();
}

}  // namespace

void use_destination_opener(destination_opener opener) {
  chosen_opener = opener;
}

bool setting_names_destination() {
  return chosen_opener.names_destination != nullptr &&
         chosen_opener.names_destination(graphics_setting());
}

namespace {

// Opens the destinations that `scope` takes and makes the screen ready, as start_graphics
// describes it.
void open_graphics(std::int16_t& driver, std::int16_t& mode, std::string_view directory,
                   destination_scope scope) {
  facility& f = state();
  close_graphics();
  const bool refused = scope == destination_scope::files_only && f.files_take_no_frames;
  if (chosen_opener.open != nullptr && !refused) {
    f.driver = chosen_opener.open(graphics_setting(), scope);
  }
  // A screen would show a frame without a pause for an instant only.
  if (f.driver && scope == destination_scope::files_only && f.driver->is_screen()) {
    f.driver.reset();
  }
  if (!f.driver) {
    driver = graphics_not_found;
    return;
  }
  f.pauses = scope == destination_scope::every;
  f.pixels = f.driver->wants_pixels();
  if (f.driver->records_operations()) {
    f.driver->record(describe(operation_kind::start_graphics, {driver, mode}, directory));
  }
  driver = static_cast<std::int16_t>(f.driver->number());
  mode = graphics_mode_640x480;
  if (f.picture.standard()) {
    f.picture.clear();
  } else {
    f.picture.resize(screen::standard_width, screen::standard_height);
  }
  f.text_scale = 1;
  f.colour = default_colour;
  f.x = 0;
  f.y = 0;
  f.finished = false;
  f.tree.nodes.clear();
  if (!f.end_hook_added) {
    add_end_hook(end_hook_slot::graphics, abandon_at_end);
    f.end_hook_added = true;
  }
  set_console_idle_hook(idle_while_console_waits);
  set_console_key_filter(keys_while_console_waits);
}

}  // namespace

void start_graphics(std::int16_t& driver, std::int16_t& mode, std::string_view directory) {
  open_graphics(driver, mode, directory, destination_scope::every);
}

bool start_file_graphics() {
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  open_graphics(driver, mode, "BGI\\", destination_scope::files_only);
  return state().driver != nullptr;
}

void size_drawing(std::int16_t width, std::int16_t height, std::int16_t text_scale) {
  begin_operation(operation_kind::drawing_size, {width, height, text_scale});
  facility& f = state();
  if (f.pixels) f.picture.resize(std::max<int>(width, 1), std::max<int>(height, 1));
  f.text_scale = static_cast<std::uint8_t>(std::clamp<int>(text_scale, 1, 16));
}

void set_colour(std::int16_t colour) {
  begin_operation(operation_kind::set_colour, {colour});
  state().colour = static_cast<std::uint8_t>(colour & 0x0F);
}

void ellipse(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
             std::int16_t rx, std::int16_t ry) {
  begin_operation(operation_kind::ellipse, {x, y, start_angle, end_angle, rx, ry});
  facility& f = state();
  if (f.pixels) draw_ellipse(f.picture, x, y, start_angle, end_angle, rx, ry, f.colour);
}

void text_at(std::int16_t x, std::int16_t y, std::string_view text) {
  begin_operation(operation_kind::text, {x, y}, text);
  facility& f = state();
  if (f.pixels) draw_text(f.picture, x, y, text, f.colour, f.text_scale);
}

void move_to(std::int16_t x, std::int16_t y) {
  begin_operation(operation_kind::move_to, {x, y});
  facility& f = state();
  f.x = x;
  f.y = y;
}

void line_to(std::int16_t x, std::int16_t y) {
  begin_operation(operation_kind::line_to, {x, y});
  facility& f = state();
  if (f.pixels) draw_line(f.picture, f.x, f.y, x, y, f.colour);
  f.x = x;
  f.y = y;
}

bool drawing_shown() {
  const facility& f = state();
  return f.driver && f.driver->shows_drawing();
}

bool drawing_seen_at_terminal() {
  const facility& f = state();
  return f.driver && f.pauses && f.driver->shows_drawing() && console_input_is_terminal();
}

bool tree_wanted() {
  const facility& f = state();
  return f.driver && f.driver->wants_tree();
}

void describe_tree(drawn_tree tree) {
  state().tree = std::move(tree);
}

void set_caption(std::vector<std::string> lines) {
  state().caption = std::move(lines);
}

void caption_looks_ahead() {
  state().caption_ahead = true;
}

namespace {

std::string& title_of_run() {
  static std::string title;
  return title;
}

}  // namespace

void set_run_title(std::string title) {
  title_of_run() = std::move(title);
}

const std::string& run_title() {
  return title_of_run();
}

void drawing_finished() {
  facility& f = state();
  if (!f.driver || f.finished) return;
  f.finished = true;
  f.driver->drawing_finished(finished_frame{f.picture, f.tree, f.caption, f.caption_ahead});
  f.caption.clear();
  f.caption_ahead = false;
  // Every destination failed a write: no later frame for the files would reach one. (A screen
  // takes every frame, so a paint's list with one never ends the frames.)
  if (!f.driver->takes_frames()) f.files_take_no_frames = true;
  if (f.pauses) note_destination(*f.driver);
}

void close_graphics() {
  facility& f = state();
  if (!f.driver) return;
  set_console_idle_hook(nullptr);
  set_console_key_filter(nullptr);
  // Every driver is handed the finished drawing once, also when the close comes first.
  drawing_finished();
  if (f.driver->records_operations()) {
    f.driver->record(describe(operation_kind::close_graphics, {}, {}));
  }
  // The driver is released before it is closed, so that an end of the program from inside its
  // close does not abandon it a second time.
  std::unique_ptr<picture_destination> closing = std::move(f.driver);
  closing->close(f.picture);
}

bool drawing_pauses() {
  const facility& f = state();
  return f.driver != nullptr && f.pauses;
}
