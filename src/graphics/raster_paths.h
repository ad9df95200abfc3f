// The rasteriser's algorithms, free of any target: each point of a line or an ellipse outline
// is handed to `plot(x, y)`. The screen draws pixels with them, the character picture dots.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

// `degrees` brought into [0, 360).
inline double normal_angle(int degrees) {
  int reduced = degrees % 360;
  return reduced < 0 ? reduced + 360 : reduced;
}

namespace raster_detail {

// Which points of an ellipse's outline an arc keeps.
struct arc_filter {
  bool whole;
  double start, end;  // degrees in [0, 360)
  double rx, ry;

  bool keeps(std::int64_t dx, std::int64_t dy) const {
    if (whole) return true;
    // The parametric angle of the point, measured with y upwards.
    double angle = std::atan2(-static_cast<double>(dy) / ry, static_cast<double>(dx) / rx) * 180.0 /
                   std::numbers::pi;
    if (angle < 0) angle += 360.0;
    return start <= end ? angle >= start && angle <= end : angle >= start || angle <= end;
  }
};

// Plots the four mirror images of (dx, dy) around the centre that the arc keeps.
template <class Plot>
void plot_four(int cx, int cy, std::int64_t dx, std::int64_t dy, const arc_filter& arc,
               Plot& plot) {
  const std::int64_t xs[2] = {dx, -dx};
  const std::int64_t ys[2] = {dy, -dy};
  for (std::int64_t x : xs) {
    for (std::int64_t y : ys) {
      if (arc.keeps(x, y)) plot(cx + static_cast<int>(x), cy + static_cast<int>(y));
    }
  }
}

// The outline with both radii at least 1, in two runs over the quadrant: where the slope is
// steep y steps every point, where it is flat x does; the error terms stay in integers.
template <class Plot>
void trace_outline(int cx, int cy, std::int64_t a, std::int64_t b, const arc_filter& arc,
                   Plot& plot) {
  const std::int64_t two_a2 = 2 * a * a;
  const std::int64_t two_b2 = 2 * b * b;

  std::int64_t x = a, y = 0;
  std::int64_t x_change = b * b * (1 - 2 * a), y_change = a * a;
  std::int64_t error = 0, stop_x = two_b2 * a, stop_y = 0;
  while (stop_x >= stop_y) {
    plot_four(cx, cy, x, y, arc, plot);
    ++y;
    stop_y += two_a2;
    error += y_change;
    y_change += two_a2;
    if (2 * error + x_change > 0) {
      --x;
      stop_x -= two_b2;
      error += x_change;
      x_change += two_b2;
    }
  }

  x = 0;
  y = b;
  x_change = b * b;
  y_change = a * a * (1 - 2 * b);
  error = 0;
  stop_x = 0;
  stop_y = two_a2 * b;
  while (stop_x <= stop_y) {
    plot_four(cx, cy, x, y, arc, plot);
    ++x;
    stop_x += two_b2;
    error += x_change;
    x_change += two_b2;
    if (2 * error + y_change > 0) {
      --y;
      stop_y -= two_a2;
      error += y_change;
      y_change += two_a2;
    }
  }
}

}  // namespace raster_detail

// A straight line from (x0, y0) to (x1, y1), both ends included, one point wide.
template <class Plot>
void trace_line(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int dx = std::abs(x1 - x0), step_x = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y0 += step_y;
    }
  }
}

// The outline of the ellipse around (cx, cy) with radii `rx` and `ry`, from `start_angle` to
// `end_angle` (degrees, counter-clockwise from 3 o'clock; 360 or more apart: the whole
// outline). A radius of 0 gives a line, both radii 0 a single point.
template <class Plot>
void trace_ellipse(int cx, int cy, int start_angle, int end_angle, int rx, int ry, Plot&& plot) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    trace_line(cx - rx, cy - ry, cx + rx, cy + ry, plot);
    return;
  }
  raster_detail::arc_filter arc{end_angle - start_angle >= 360, normal_angle(start_angle),
                                normal_angle(end_angle), static_cast<double>(rx),
                                static_cast<double>(ry)};
  raster_detail::trace_outline(cx, cy, rx, ry, arc, plot);
}
