// The page's own picture destination: every finished drawing kept as the SVG file that the svg:
// destination writes for it (the same elements, from the same writer), with its caption, until
// the page takes it.
#pragma once

#include <string>
#include <vector>

#include "graphics/graphics.h"

// One finished drawing: the SVG picture and the caption's lines.
struct collected_frame {
  std::string svg;
  std::vector<std::string> caption;
};

// The frames drawn since the page last took them, oldest first.
std::vector<collected_frame>& collected_frames();

// Hands every drawing, a paint's or a step's, to a collector of collected_frames(); to be given
// to use_destination_opener. It names a destination whatever BSTBENCH_GRAPHICS holds, so that
// captions and step frames are made.
extern const destination_opener open_frame_collector;
