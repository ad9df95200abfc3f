/*
 * Draws lines and ellipse outlines by handing the tracing templates a callback that sets each
 * traced point on the target, which drops points outside it.
 */
#include "graphics/rasteriser.h"

#include "graphics/raster_paths.h"

void draw_line(screen& target, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  trace_line(x0, y0, x1, y1, [&](int x, int y) { target.plot(x, y, colour); });
}

void draw_ellipse(screen& target, int cx, int cy, int start_angle, int end_angle, int rx, int ry,
                  std::uint8_t colour) {
  trace_ellipse(cx, cy, start_angle, end_angle, rx, ry,
                [&](int x, int y) { target.plot(x, y, colour); });
}
