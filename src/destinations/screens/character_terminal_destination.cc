#include "destinations/screens/character_terminal_destination.h"

#include <algorithm>

#include "destinations/screens/alternate_screen_destination.h"
#include "destinations/screens/pause_status.h"
#include "graphics/character_drawing.h"
#include "graphics/character_set.h"
#include "runtime/console.h"

namespace {

// A bound on the canvas, far beyond any real terminal, so that a strange size costs no
// memory.
constexpr int most_cells = 1000;

class character_terminal_destination : public alternate_screen_destination {
 public:
  driver_number number() const override { return driver_number::terminal; }
  bool is_screen() const override { return true; }
  bool records_operations() const override { return true; }
  // The tree tells the levels of the values apart, also where they share a pixel row.
  bool wants_tree() const override { return true; }
  bool shows_drawing() const override { return false; }
  void record(const drawing_operation& operation) override { drawing_.record(operation); }
  void drawing_finished(const finished_frame& frame) override { drawing_.take_levels(frame.tree); }

  // The picture goes out when the console first waits, and again whenever the terminal has
  // changed its size since (the size is asked at every idle call, so no signal handler has
  // to interrupt the wait); below it a status row, with the cursor ready after it.
  bool idle(const screen&) override {
    const terminal_size size = measure_terminal();
    if (!shown_ || size != shown_size_) show(size);
    return false;
  }

 private:
  void show(terminal_size size) {
    // One row stays free for the line typed at the console.
    const int columns = std::min(size.columns, most_cells);
    const int rows = std::clamp(size.rows - 1, 1, most_cells);
    std::vector<std::string> left_out;
    const std::string picture = drawing_.draw(columns, rows, left_out).render(utf8_);
    console_write("\x1b[?25l\x1b[H\x1b[2J");
    console_write(picture);
    // The row kept free says, dimmed, what the picture leaves out and that Enter goes on;
    // the cursor stands after it for the line that ends the wait.
    if (size.rows > 1) {
      console_write(pause_status_row(values_left_out_status(left_out), size.columns));
    }
    console_write("\x1b[?25h");
    console_flush();
    shown_ = true;
    shown_size_ = size;
  }

  character_drawing drawing_;
  const bool utf8_ = character_set_is_utf8();
  bool shown_ = false;
  terminal_size shown_size_;
};

}  // namespace

std::unique_ptr<picture_destination> open_character_terminal_destination() {
  alternate_screen_destination::enter_alternate_screen();
  return std::make_unique<character_terminal_destination>();
}
