// Drawing on the software screen: one-pixel solid lines and ellipse outlines. Everything is
// clipped at the screen's edges, pixel by pixel, so a shape partly off the screen keeps the
// pixels it would have on a larger one.
#pragma once

#include <cstdint>

#include "graphics/screen.h"

// A straight line from (x0, y0) to (x1, y1), both ends included, one pixel wide.
void draw_line(screen& target, int x0, int y0, int x1, int y1, std::uint8_t colour);

// The outline of the ellipse around (cx, cy) with radii `rx` and `ry` and axes parallel to the
// screen's, not filled. Only the part from `start_angle` to `end_angle` (degrees, counter-
// clockwise from 3 o'clock) is drawn; a range of 360 degrees or more gives the whole outline.
// A radius of 0 gives a line, both radii 0 a single pixel.
void draw_ellipse(screen& target, int cx, int cy, int start_angle, int end_angle, int rx, int ry,
                  std::uint8_t colour);
