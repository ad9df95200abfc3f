// The software screen that every graphics driver shows: 640 by 480 pixels, one colour number
// of the standard 16-colour palette per pixel.
#pragma once

#include <array>
#include <cstdint>

// A colour as red, green and blue, 0 to 255 each.
struct rgb {
  std::uint8_t red, green, blue;
};

// Colour 15 of the palette, white: the facility's colour when graphics starts and the colour
// in which the tree is drawn.
constexpr std::uint8_t white_colour = 15;

// The pixels of the graphics screen, black (colour 0) at the start.
struct screen {
  static constexpr int width = 640;
  static constexpr int height = 480;

  std::array<std::uint8_t, width * height> pixels{};

  // Sets the pixel at (x, y) to `colour`; points outside the screen are clipped.
  void plot(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = colour;
  }
  // The colour number at (x, y), which must lie on the screen.
  std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
  // Makes every pixel black again.
  void clear() { pixels.fill(0); }
};

// The red, green and blue of colour number `colour` (0 to 15) of the standard palette.
rgb palette_colour(std::uint8_t colour);
