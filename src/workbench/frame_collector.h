// The page's own picture destination: every finished drawing kept as the SVG file that the svg:
// destination writes for it (the same elements, from the same writer), with its caption, until
// the page takes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics.h"

// An SVG picture longer than this has so many elements that a browser takes seconds to show
// it: its frame also keeps the screen's pixels, which the page shows instead.
constexpr std::size_t largest_shown_svg = 1 << 18;

// One finished drawing: the SVG picture, the caption's lines, and for a large picture the
// screen's pixels as colour numbers (row by row, screen::width by screen::height).
struct collected_frame {
  std::string svg;
  std::vector<std::string> caption;
  std::vector<std::uint8_t> pixels;
};

// The frames drawn since the page last took them, oldest first.
std::vector<collected_frame>& collected_frames();

// Hands every drawing, a paint's or a step's, to a collector of collected_frames(); to be given
// to use_destination_opener. It names a destination whatever BSTBENCH_GRAPHICS holds, so that
// captions and step frames are made.
extern const destination_opener open_frame_collector;
