// The text font of the graphics screen: 8 by 8 pixel glyphs for the printable ASCII
// characters, drawn left and top justified.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/screen.h"

// The width and height of one character cell in pixels.
constexpr int glyph_size = 8;

// Writes `text` with its top-left corner at (x, y), one 8-pixel cell per character;
// only the glyphs' set pixels are drawn, so what lies behind the text shows between them.
// With `scale` above 1 each pixel of a glyph is a square of `scale` by `scale` pixels.
void draw_text(screen& target, int x, int y, std::string_view text, std::uint8_t colour,
               int scale = 1);
