// What shows the graphics screen: a window, the terminal, a log of the operations or an image
// file. The graphics facility draws on its own screen and hands it to the driver.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/drawing_operation.h"
#include "graphics/finished_frame.h"
#include "graphics/screen.h"

// The driver number that starting graphics reports back, one for each kind of driver.
enum class driver_number : std::int16_t {
  window = 1,
  terminal = 2,  // the terminal's images and the character picture alike
  log = 3,
  png = 4,
  text_file = 5,
  svg = 6,
  gif = 7,
  html = 8,
  tikz = 9,
  dot = 10,
};

// One way of showing the graphics screen, opened when graphics starts.
class picture_destination {
 public:
  virtual ~picture_destination() = default;

  // The driver number that starting graphics reports back.
  virtual driver_number number() const = 0;
  // True for a driver that shows the picture on a screen (a window or the terminal) and so
  // holds it there during the pause; false for one that writes a file.
  virtual bool is_screen() const { return false; }
  // True when the finished frame is to carry the tree that the drawing shows (see
  // finished_frame.h); describing it costs a pass over the tree, so only drivers that use it
  // ask.
  virtual bool wants_tree() const { return false; }
  // True when the destination shows the drawing as drawn (a window, an image, SVG, the log);
  // false for one that places the tree its own way (the character picture, the outline, a
  // document), whose values read whatever the drawing's layout.
  virtual bool shows_drawing() const { return true; }
  // True when the destination shows the screen's pixels (an image, a window), so that the
  // facility draws them; by default a destination that neither follows the operations nor
  // takes the tree. Without one, a large drawing costs no screen of its size.
  virtual bool wants_pixels() const { return !records_operations() && !wants_tree(); }
  // True when every operation is to be handed to `record`.
  virtual bool records_operations() const { return false; }
  // One operation of the drawing, in the order drawn.
  virtual void record(const drawing_operation& /*operation*/) {}
  // The drawing is complete and the pause for Enter begins: a driver that writes a file
  // writes it now, so that it can be looked at during the pause. Called once per start of
  // graphics, before `close`.
  virtual void drawing_finished(const finished_frame& /*frame*/) {}
  // False once a write of this driver's file failed (the failure has been reported): it takes
  // no more frames of the run, and when no destination takes frames the run draws no more
  // step frames. Asked after each finished drawing.
  virtual bool takes_frames() const { return true; }
  // The file that the finished drawing went to; empty for a driver that writes none.
  virtual std::string destination() const { return {}; }
  // Called while the console waits for Enter: show `picture` and handle the driver's events.
  // True ends the wait as if Enter had been typed at the console.
  virtual bool idle(const screen& /*picture*/) { return false; }
  // Keys typed at the terminal during the pause, before the console's line editor takes them:
  // the driver removes from `keys` those it acts on (a picture that scrolls).
  virtual void take_keys(std::string& /*keys*/) {}
  // Graphics closes: give back what the driver took (a window, the terminal, a file). The
  // finished picture has already reached the driver through `drawing_finished`.
  virtual void close(const screen& /*picture*/) {}
  // The program ends while graphics is open: put the terminal back as it was. Runs among the
  // program's last steps, so it must neither stop the program nor rely on the output sinks.
  virtual void abandon() {}
};
