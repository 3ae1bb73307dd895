// Geometric facts measured independently of the library, for checking its constructions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "qv/sextan.hpp"

namespace qv {
inline std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << '(' << p.x << ", " << p.y << ')';
}
}  // namespace qv

namespace figures {

using sextan::Point;

// Absolute tolerance for the figures of the tests, which are about ten units across.
inline constexpr double TOL = 1e-4;

inline double dist(Point a, Point b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// Unsigned distance from p to the unbounded line through a and b.
inline double dist_to_line(Point p, Point a, Point b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  return std::abs(dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x)) / std::hypot(dx, dy);
}

// Which side of the directed line a -> b holds p: +1 left, -1 right, 0 on it.
inline int side(Point p, Point a, Point b) {
  const double c =
      (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
  return (c > 0) - (c < 0);
}

inline ::testing::AssertionResult near(Point actual, Point expected, double tol = TOL) {
  if (dist(actual, expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

}  // namespace figures
