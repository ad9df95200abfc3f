// The html: destination: one page that replays every frame of the run, with buttons, a
// slider, a speed control and the caption of each frame (see html_player.h).
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// Opens the driver for the page at `path`. The file is created at the first paint of the run
// (a path that cannot be created means no graphics: null, with a note on standard error); each
// frame is added when its drawing is finished, and the page is ended at every end of the
// program, so it always holds every frame finished before the end.
std::unique_ptr<picture_destination> open_html_destination(const std::string& path);
