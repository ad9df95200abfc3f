// Every destination that BSTBENCH_GRAPHICS knows by name, one row each (destination_table.cc):
// its name, whether it takes a file name and how, whether it shows the picture on a screen or
// writes a file, and the function that opens it. The choice, the list splitter and the help
// all read these rows, so a new destination is a source file of its own and one row here.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/picture_destination.h"

// What a destination does with the picture.
enum class destination_kind {
  screen,  // shows it on a screen and holds it there during the pause
  file,    // writes it to a file
  choice,  // a word that chooses one of the screens ("auto") or no destination ("none")
};

// Whether an entry names a file after the destination's name ("png:run.png").
enum class path_use {
  none,      // the name alone ("window")
  whole,     // name:PATH, PATH used as written: the one file takes every frame of the run
  numbered,  // name:PATH, PATH may hold the number of the frame (see numbered_path.h)
};

// Opens a destination on the file `path` (empty for a row that takes none); null when it
// cannot start, with a note on standard error when that is worth one.
using destination_open_function = std::unique_ptr<picture_destination> (*)(const std::string& path);

struct destination_row {
  std::string_view name;
  destination_kind kind;
  path_use path;
  destination_open_function open;
};

// Every row, in the order the help lists them. A name may have two rows, one without a path
// (a screen) and one with (a file): "text" and "text:PATH".
std::span<const destination_row> destination_rows();

// The row of the entry `entry` of a setting ("png:run.png", "text"); an empty entry is the
// automatic choice. Null when no row has that name in that form ("png" without its file,
// "window:x", a word that is no name).
const destination_row* find_destination_row(std::string_view entry);

// The file name of an entry whose row takes one: everything after the first colon.
std::string_view destination_path(std::string_view entry);

// The lines of the help that list the destinations as they are written ("auto|none|...|
// log:PATH|..."), in the order of the rows, each indented by two blanks and at most 80 columns
// wide.
std::vector<std::string> destination_help_lines();
