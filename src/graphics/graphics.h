// The graphics facility: a 640 by 480 screen in 16 colours with a current point and a current
// colour, drawn by the program's own rasteriser and shown by the driver that BSTBENCH_GRAPHICS
// chooses when graphics starts. Coordinates are pixels from the top-left corner, y downwards;
// what falls outside the screen is clipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/finished_frame.h"
#include "graphics/picture_destination.h"
#include "graphics/screen.h"

// The mode that a started graphics reports back: 640 by 480 pixels in 16 colours.
constexpr std::int16_t graphics_mode_640x480 = 0;
// The driver number reported back when no driver could start.
constexpr std::int16_t graphics_not_found = -2;

// Which of the destinations that BSTBENCH_GRAPHICS names a start of graphics opens: all of
// them for a paint, which pauses, or only those that write a file for a frame that no pause
// follows (a step of the run), which a screen would show only for an instant.
enum class destination_scope { every, files_only };

// What the facility is told of the destinations, so that it knows none of them itself.
struct destination_opener {
  // Opens the driver for the destinations of a BSTBENCH_GRAPHICS setting that `scope` takes,
  // or null when none can start (or, for files only, when the setting names no file).
  using open_function = std::unique_ptr<picture_destination> (*)(std::string_view setting,
                                                                 destination_scope scope);
  // True when a BSTBENCH_GRAPHICS setting names a destination rather than leaving the choice
  // to the program or asking for none.
  using naming_function = bool (*)(std::string_view setting);

  // An opener without a naming function (a test's own driver, say) takes no setting to name
  // a destination.
  constexpr destination_opener(open_function opener, naming_function naming = nullptr)
      : open(opener), names_destination(naming) {}

  open_function open;
  naming_function names_destination;
};

// Makes `opener` the way start_graphics opens its driver. The program's start wires the
// drivers in here; until then, and with a null opener, graphics never starts.
void use_destination_opener(destination_opener opener);

// True when BSTBENCH_GRAPHICS names a destination, as the opener handed in judges it; false
// before one is handed in. The modes ask it before the first frame, to know whether frames
// and their captions are to be prepared at all, without reading the setting themselves.
bool setting_names_destination();

// Starts graphics with the driver that BSTBENCH_GRAPHICS names (driver 0 and mode 0 ask for
// it to be chosen that way; `directory` is recorded, no files are read from it). Writes the
// chosen driver and mode back, or `graphics_not_found` into `driver` when none could start;
// then every drawing operation below ends the program with the graphics error. On success the
// screen is black, the current point (0, 0) and the colour 15.
void start_graphics(std::int16_t& driver, std::int16_t& mode, std::string_view directory);

// Starts graphics for a frame that no pause follows, with only the destinations that write a
// file, as start_graphics does with driver 0, mode 0 and the directory "BGI\". True when one
// started; when none did, graphics stays closed and nothing is to be drawn, and no error is
// reported. Once every destination of such a frame failed a write (picture_destination::
// takes_frames), none is opened again for one.
bool start_file_graphics();

// Gives the drawing about to be made a screen of its own size, `width` by `height` pixels
// (1 to 32767 each), all black, with texts drawn `text_scale` times the 8 by 8 font's size.
// Called right after graphics starts, before anything is drawn, by a drawing that does not fit
// the standard 640 by 480 screen; the destinations that follow the drawing hear of it as an
// operation of its own. Graphics starts each time with the standard screen again.
void size_drawing(std::int16_t width, std::int16_t height, std::int16_t text_scale);

// Makes `colour` (0 to 15) the colour of everything drawn after it.
void set_colour(std::int16_t colour);

// The outline of an ellipse around (x, y) from `start_angle` to `end_angle` (degrees) with the
// radii `rx` and `ry`, in the current colour; the current point stays.
void ellipse(std::int16_t x, std::int16_t y, std::int16_t start_angle, std::int16_t end_angle,
             std::int16_t rx, std::int16_t ry);

// Writes `text` in the 8 by 8 font with its top-left corner at (x, y); the current point stays.
void text_at(std::int16_t x, std::int16_t y, std::string_view text);

// Makes (x, y) the current point; draws nothing.
void move_to(std::int16_t x, std::int16_t y);

// A line from the current point to (x, y), which becomes the current point.
void line_to(std::int16_t x, std::int16_t y);

// True when graphics is open and a destination shows the drawing as drawn (not only the
// character picture, the outline or a document, which place the tree their own way).
bool drawing_shown();

// True when graphics is open for a paint whose picture someone at the terminal sees as drawn:
// the console's input is a terminal and a destination shows the drawing as drawn (not only
// the character picture, the outline or a document, which place the values their own way).
bool drawing_seen_at_terminal();

// True when graphics is open and its driver wants the finished frame to carry the tree drawn.
bool tree_wanted();
// The drawing shows `tree`: handed to the driver with the finished drawing.
void describe_tree(drawn_tree tree);
// The caption of the frame being drawn: what happened since the previous frame, one line
// each; may be set before graphics starts. Handed to the driver with the next finished
// drawing, and then cleared.
void set_caption(std::vector<std::string> lines);

// The frame being drawn shows what a step is about to do, not what happened since the frame
// before: handed to the driver with the next finished drawing, as its caption is.
void caption_looks_ahead();

// The name of what the run draws, the script's file name (empty in menu mode), for the
// destinations that give their file a title; set once at the start of the run.
void set_run_title(std::string title);
const std::string& run_title();

// The drawing is complete: hands it to the driver before the pause for Enter, so that a file
// driver has written its file when the pause begins. Nothing happens when graphics is not open.
void drawing_finished();

// Closes the driver, which has been handed the finished drawing (now, when `drawing_finished`
// did not come first), and returns the console to text; nothing happens when graphics is not
// open.
void close_graphics();

// True while graphics is open for a drawing that the pause for Enter follows (a paint); false
// for a frame without a pause (start_file_graphics) and when graphics is not open.
bool drawing_pauses();
