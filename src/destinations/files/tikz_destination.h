// The TikZ driver: the tree as one tikzpicture for a LaTeX document, each node a circle with
// its value in math mode where the drawing places it, each link an edge, in black and in the
// document's own font. The styles are named at the top so a document restyles them in a line.
#pragma once

#include <memory>
#include <string>

#include "graphics/finished_frame.h"
#include "graphics/picture_destination.h"

// The whole file for `tree`: a tikzpicture that compiles when \input into a document whose
// preamble loads only tikz, at most 15 cm wide and 10 cm high in a 10 pt font, the drawing's
// centres scaled by one factor for both axes. An empty tree gives an empty picture.
std::string tikz_picture(const drawn_tree& tree);

// Creates the file at `path` anew; the picture goes into it when the drawing is finished.
// Null when the file cannot be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_tikz_destination(const std::string& path);
