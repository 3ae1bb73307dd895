// Edges measured independently of the library, for checking its editing calls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace sextan {
// Lets failure messages show an edge by the fields its kind uses: ends for a segment, centre and
// radius for a circle, and for an arc also the start and signed sweep in degrees.
inline std::ostream& operator<<(std::ostream& os, const Edge& e) {
  if (e.kind == EDGE_SEGMENT) return os << "segment " << e.a << " -> " << e.b;
  os << (e.kind == EDGE_CIRCLE ? "circle " : "arc ") << e.centre << " r " << e.radius;
  if (e.kind == EDGE_ARC) os << " from " << e.start << " through " << e.sweep;
  return os;
}
inline std::ostream& operator<<(std::ostream& os, EditStatus s) {
  return os << "status " << int(s);
}
}  // namespace sextan

namespace edge_checks {

using figures::dist;
using sextan::Edge;
using sextan::EditStatus;
using sextan::Point;

// The checks hold within this share of the size of a figure.
inline constexpr double REL = 1e-9;

inline double radians(double degrees) { return degrees * std::numbers::pi / 180; }

inline Point around(Point c, double r, double degrees) {
  return {c.x + r * std::cos(radians(degrees)), c.y + r * std::sin(radians(degrees))};
}

// The ends of a segment or an arc, first and second as it runs.
inline Point first_end(const Edge& e) {
  // Meant for segments and arcs; a full circle has no ends.
  return e.kind == sextan::EDGE_SEGMENT ? e.a : around(e.centre, e.radius, e.start);
}
inline Point second_end(const Edge& e) {
  // The sweep is signed, so a negative one runs clockwise with y up. The sum may pass 360 without
  // harm, since sine and cosine repeat: 350 + 20 gives the same point as 10.
  return e.kind == sextan::EDGE_SEGMENT ? e.b : around(e.centre, e.radius, e.start + e.sweep);
}

// Whether the direction of p from an arc's centre lies within the arc.
inline bool within_arc(const Edge& e, Point p) {
  // The end from which the arc runs counterclockwise: start 90 with sweep -60 gives 30.
  const double low = e.sweep > 0 ? e.start : e.start + e.sweep;
  double from_low =
      std::atan2(double(p.y) - e.centre.y, double(p.x) - e.centre.x) * 180 / std::numbers::pi - low;
  // fmod keeps the sign of its argument, so a negative remainder needs a full turn added to reach
  // 0 to 360. With low = 350 and p at 5 degrees, -345 becomes 15, which lies within a sweep of 20.
  from_low = std::fmod(from_low, 360.0);
  if (from_low < 0) from_low += 360;
  return from_low <= std::abs(e.sweep);
}

// The distance from p to the edge as drawn.
inline double distance_to(const Edge& e, Point p) {
  switch (e.kind) {
    case sextan::EDGE_SEGMENT: {
      const double dx = double(e.b.x) - e.a.x, dy = double(e.b.y) - e.a.y;
      // Position of the foot of the perpendicular along the segment, 0 at a and 1 at b.
      double t = ((double(p.x) - e.a.x) * dx + (double(p.y) - e.a.y) * dy) / (dx * dx + dy * dy);
      // Clamping measures to the nearer end when the foot falls outside: from (0, 0) to (10, 0)
      // with p = (13, 4), t goes from 1.3 to 1 and the distance is 5. For a zero-length segment t
      // is NaN; fmax returns its other argument, 0, so the distance is taken to a.
      t = std::fmin(1, std::fmax(0, t));
      return std::hypot(e.a.x + t * dx - p.x, e.a.y + t * dy - p.y);
    }
    case sextan::EDGE_CIRCLE:
      return std::abs(dist(p, e.centre) - e.radius);
    default:
      if (within_arc(e, p)) return std::abs(dist(p, e.centre) - e.radius);
      // Beyond the sweep the nearest point of the arc is one of its ends. Near an end both
      // formulas nearly agree, so rounding in within_arc does little harm.
      return std::fmin(dist(p, first_end(e)), dist(p, second_end(e)));
  }
}

// Direction counts: a segment with its ends swapped is a different edge. Arcs are compared by
// their first end rather than by start, so starts of 0 and 360 match. The same tol serves as a
// length and, for the sweep, as degrees.
inline ::testing::AssertionResult same_edge(const Edge& actual, const Edge& expected, double tol) {
  bool same = actual.kind == expected.kind;
  if (same && actual.kind == sextan::EDGE_SEGMENT)
    same = dist(actual.a, expected.a) <= tol && dist(actual.b, expected.b) <= tol;
  if (same && actual.kind != sextan::EDGE_SEGMENT)
    same = dist(actual.centre, expected.centre) <= tol &&
           std::abs(actual.radius - expected.radius) <= tol;
  if (same && actual.kind == sextan::EDGE_ARC)
    same = dist(first_end(actual), first_end(expected)) <= tol &&
           std::abs(actual.sweep - expected.sweep) <= tol;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// Compares by position, so the same edges in another order fail. The first mismatch is reported;
// two empty lists match.
inline ::testing::AssertionResult same_edges(const std::vector<Edge>& actual,
                                             const std::vector<Edge>& expected, double tol) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " edges, not " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    if (auto r = same_edge(actual[i], expected[i], tol); !r) return r;
  return ::testing::AssertionSuccess();
}

}  // namespace edge_checks
