// What the drivers that draw on the terminal share: the picture stands on the terminal's
// alternate screen, so the text of the normal screen is untouched, and the way back is taken
// at close and at every end of the program while the picture is up.
#pragma once

#include <sys/ioctl.h>
#include <unistd.h>

#include "graphics/picture_destination.h"
#include "runtime/console.h"

// The terminal's size in cells and, where it tells, the size of a cell in pixels.
struct terminal_size {
  int columns = 80, rows = 24;
  int cell_width = 0, cell_height = 0;
  bool operator==(const terminal_size&) const = default;
};

// The size of the terminal on standard output; 80 by 24 cells when it does not tell.
inline terminal_size measure_terminal() {
  terminal_size size;
  struct winsize ws {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.columns = ws.ws_col;
    size.rows = ws.ws_row;
    if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
      size.cell_width = ws.ws_xpixel / ws.ws_col;
      size.cell_height = ws.ws_ypixel / ws.ws_row;
    }
  }
  return size;
}

class alternate_screen_destination : public picture_destination {
 public:
  // Alternate screen on, cursor home, screen cleared, cursor hidden.
  static void enter_alternate_screen() {
    console_write("\x1b[?1049h\x1b[H\x1b[2J\x1b[?25l");
    console_flush();
  }

  void close(const screen&) override {
    console_write(leave_picture);
    console_flush();
  }

  // Written past the output sinks, which are already handed out when this runs.
  void abandon() override {
    ssize_t written = ::write(STDOUT_FILENO, leave_picture, sizeof leave_picture - 1);
    (void)written;
  }

 private:
  // Colours reset, cursor shown, normal screen back.
  static constexpr char leave_picture[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
};
