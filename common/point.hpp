// The one type every part of QV shares: a point of two 32-bit floats, x then y.
#pragma once
#include <cmath>

namespace qv {

struct Point {
  float x;
  float y;
};

// Neither coordinate is a NaN or an infinity.
inline bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace qv
