// The software screen that every graphics driver shows: 640 by 480 pixels unless a drawing
// asks for another size (the tidy layout takes the size it needs), one colour number of the
// standard 16-colour palette per pixel.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A colour as red, green and blue, 0 to 255 each.
struct rgb {
  std::uint8_t red, green, blue;
};

// Colour 15 of the palette, white: the facility's colour when graphics starts and the colour
// in which the tree is drawn.
constexpr std::uint8_t white_colour = 15;

// The pixels of the graphics screen, black (colour 0) at the start.
struct screen {
  // The size of the screen that graphics starts with.
  static constexpr int standard_width = 640;
  static constexpr int standard_height = 480;

  int width = standard_width;
  int height = standard_height;
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(std::size_t{standard_width} * standard_height, 0);

  // Sets the pixel at (x, y) to `colour`; points outside the screen are clipped.
  void plot(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
      pixels[static_cast<std::size_t>(y) * width + x] = colour;
    }
  }
  // The colour number at (x, y), which must lie on the screen.
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Makes every pixel black again.
  void clear() { std::fill(pixels.begin(), pixels.end(), std::uint8_t{0}); }
  // Makes the screen `new_width` by `new_height` pixels, all black.
  void resize(int new_width, int new_height) {
    width = new_width;
    height = new_height;
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
  }
  // True when the screen has the size graphics starts with.
  bool standard() const { return width == standard_width && height == standard_height; }
};

// The red, green and blue of colour number `colour` (0 to 15) of the standard palette.
rgb palette_colour(std::uint8_t colour);
