// The edges the editing calls work on, in double precision: distances along them, their
// pieces, and where the lines and circles they lie on meet.
#pragma once

#include <numbers>
#include <vector>

#include "geometry/exact.hpp"

namespace sextan::edges {

using exact::Vec;

using exact::RELATIVE_TOLERANCE;
inline constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;

// The larger coordinate of p.
inline double magnitude_of(Vec p) { return std::fmax(std::abs(p.x), std::abs(p.y)); }
// The largest coordinate or radius of the edge: what the rounding of its numbers is a share of.
double magnitude_of(const Edge& e);
double magnitude_of(const std::vector<Point>& points);
// The size of the edge itself: a segment's length, a circle's or an arc's radius.
double extent_of(const Edge& e);
// The size of a polyline: the farthest of its points from its first.
double extent_of(const std::vector<Point>& points);
// What the editing calls cannot tell apart in a figure of this extent (its lengths, radii and
// distances) whose coordinates are of this magnitude: a billionth of the extent, and never less
// than the rounding of the coordinates, so that a figure far from the origin keeps the
// tolerance it has about the origin.
inline double tolerance(double extent, double magnitude) {
  return std::fmax(RELATIVE_TOLERANCE * extent, exact::ROUNDING * magnitude);
}
inline double tolerance_of(const Edge& e) { return tolerance(extent_of(e), magnitude_of(e)); }

// The points of a polyline with repeats left out (closed: and a last point back on the first);
// false when one is not finite or fewer than 2 stay (3 closed).
bool distinct_points(const std::vector<Point>& points, bool closed, double tol, std::vector<Vec>& out);

bool usable(const Edge& e);
// Whether every number of the edges is finite: results beyond the range of doubles are refused.
bool finite(const std::vector<Edge>& edges);
inline bool is_round(const Edge& e) { return e.kind != EDGE_SEGMENT; }

// From the edge's start to its end; a circle's whole turn.
double span(const Edge& e);
// A round edge's whole circle.
double turn(const Edge& e);
// The distance along the edge's line or circle from its start to the foot of p: any value for
// a segment, [0, turn) for a round edge.
double along(const Edge& e, Vec p);
// The point of the edge that the other distances and points are taken about: a segment's start,
// the centre.
inline Vec reference(const Edge& e) { return exact::vec(is_round(e) ? e.centre : e.a); }
// along() of the point r from the edge's reference: a point computed about it keeps the
// precision of the edge's size, however far from the origin.
double along_from(const Edge& e, Vec r);
// Whether p, on e's line or circle, lies on e itself.
bool holds(const Edge& e, Vec p, double tol);
// A distance along an arc's circle taken as the way nearer the arc: s, or s - turn when the
// point lies nearer its start than its end.
double resolve(const Edge& e, double s);
// The distance along the edge to the point of the edge itself nearest p.
double nearest_along(const Edge& e, Vec p);
Vec at(const Edge& e, double s);
// The unit direction the edge runs at distance s.
Vec heading(const Edge& e, double s);
// The edge's line or circle from s0 to s1 (s0 < s1), running its way.
Edge piece(const Edge& e, double s0, double s1);

// The line or circle an edge lies on, or one moved across from it.
struct Carrier {
  bool line = true;
  Vec origin;  // a point of the line, or the centre
  Vec unit;    // the line's direction
  double radius = 0;
};

Carrier carrier(const Edge& e);
// The same carrier in coordinates about another origin.
inline Carrier about(Carrier c, Vec origin) {
  c.origin = c.origin - origin;
  return c;
}
// Signed distance from the carrier: left of a line positive, outside a circle positive.
double level(const Carrier& c, Vec p);
// The carrier whose points lie at level d; a circle of radius <= 0 when d eats it.
Carrier moved(const Carrier& c, double d);
// The point of the carrier nearest p.
Vec foot(const Carrier& c, Vec p);
// Where two carriers meet: none, one (a tangent, within tol, or cutting in by no more than the
// rounding of their coordinates, or of coordinates of the given magnitude where they are taken
// about a point of their figure) or two points. Parallel lines and concentric circles do not
// meet.
std::vector<Vec> meet(const Carrier& c1, const Carrier& c2, double tol, double magnitude = 0);

}  // namespace sextan::edges
