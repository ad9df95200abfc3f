// The file drivers that write the tree itself rather than its picture (a TikZ picture, a
// Graphviz graph, an outline): each asks the drawing for the tree as plain data and writes the text
// it makes of it when the drawing is finished.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/finished_frame.h"
#include "graphics/picture_destination.h"

// Makes the whole text of a file from the tree a frame shows (no nodes for an empty tree).
using tree_text_maker = std::string (*)(const drawn_tree& tree);

// Creates the file at `path` anew (so a path that cannot be written stops graphics from
// starting); when the drawing is finished, `make_text` of the frame's tree goes into it and
// the file is closed, before the pause. `kind` is what the messages call the file ("outline"),
// `number` the driver number that starting graphics reports. Null when the file cannot be created
// (a note goes to standard error).
std::unique_ptr<picture_destination> open_tree_file_destination(const std::string& path,
                                                                const char* kind,
                                                                driver_number number,
                                                                tree_text_maker make_text);
