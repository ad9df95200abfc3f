// The GIF driver: an animation of the whole run, one frame per paint. The animation outlives
// each paint's driver: its file is opened at the first paint, each frame is added as its
// drawing is finished, and the file is completed at the end of the program, whichever end
// that is, so that it holds every frame painted before it.
#pragma once

#include <memory>
#include <string>

#include "graphics/picture_destination.h"

// The driver of one paint. At the first paint of the run it creates the animation's file at
// `path` (so a path that cannot be written stops graphics from starting); later paints add to
// that animation. Null when the file cannot be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_gif_destination(const std::string& path);
