// Rounding of the picture's floating-point coordinates to whole pixels.
#pragma once

#include <cmath>
#include <cstdint>

// `v` rounded to the nearest integer, a value exactly halfway going away from zero
// (37.5 gives 38, -2.5 gives -3).
inline std::int64_t round_half_away(double v) {
  return std::llround(v);
}
