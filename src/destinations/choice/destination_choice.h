// The choice of the graphics driver by the setting BSTBENCH_GRAPHICS:
//   "" or "auto"  a window when a display is named and the window opens, else the terminal
//                 when console output is one, else none;
//   "none"        no driver: graphics does not start;
//   "window"      a window on the display;
//   "terminal"    the picture on the terminal's alternate screen: an image where the
//                 terminal shows one, else the character picture;
//   "text"        the character picture on the terminal's alternate screen;
//   "log:PATH"    every operation as one line of the file PATH;
//   "png:PATH"    the finished screen as a PNG image in PATH;
//   "svg:PATH"    the drawing as an SVG picture in PATH;
//   "gif:PATH"    every paint of the run as a frame of one animated GIF in PATH;
//   "text:PATH"   the character picture in the text file PATH;
//   "outline"     the outline of the tree on the terminal's alternate screen, scrolled with
//                 the cursor keys during the pause;
//   "outline:PATH" the outline of the tree in the text file PATH;
//   "tikz:PATH"   the tree as a TikZ picture for a LaTeX document in PATH;
//   "dot:PATH"    the tree as a Graphviz graph in PATH;
//   "html:PATH"   every paint of the run as a frame of one page that replays them.
// The PATH of png:, svg:, text:, outline:, tikz: and dot: may hold the number of the paint
// (see numbered_path.h), so that each paint writes a file of its own. A comma-separated list
// of these sends the drawing to each (see destination_list.h); it may hold one screen (window,
// terminal, text, outline) at most.
#pragma once

#include <memory>
#include <string_view>

#include "graphics/graphics.h"
#include "graphics/picture_destination.h"

// Opens the driver that `setting` names for the next frame; each call that opens one is one
// start of graphics, the Nth of the run being frame N. Null when it names none, names one that
// cannot start (or was not built), or is not understood (then a note goes to standard error).
// With `scope` files_only a setting that names a screen (the window, the terminal, the
// character picture on it, or the automatic choice among them) opens nothing, silently.
std::unique_ptr<picture_destination> open_chosen_destination(std::string_view setting,
                                                             destination_scope scope);
