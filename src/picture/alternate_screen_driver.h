// What the drivers that draw on the terminal share: the picture stands on the terminal's
// alternate screen, so the text of the normal screen is untouched, and the way back is taken
// at close and at every end of the program while the picture is up.
#pragma once

#include <unistd.h>

#include "picture/graphics_driver.h"
#include "runtime/console.h"

class alternate_screen_driver : public graphics_driver {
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
