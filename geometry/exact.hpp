// Exact helpers the constructions share: vectors and lines in double precision, the one
// quadratic solver, the offset-line form, where lines and circles meet, and the order and
// choice of two candidate solutions.
#pragma once

#include <cmath>
#include <cstdint>

#include "qv/sextan.hpp"

namespace sextan::exact {

struct Vec {
  double x = 0;
  double y = 0;
};

// What the inputs can tell apart: points nearer each other than this share of the size of the
// figure count as one, and directions within this many radians as parallel.
inline constexpr double RELATIVE_TOLERANCE = 1e-9;
// How far, as a share of the magnitude of its coordinates, a distance computed from them may be
// off by their rounding alone (some fifty units in the last place): a line or circle that
// misses or cuts into a circle by no more touches it.
inline constexpr double ROUNDING = 1e-14;

inline Vec vec(const Point& p) { return {p.x, p.y}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// a of length 1, in the direction atan2 gives it: exactly along an axis where a is, (1, 0) for
// the zero vector. Scaled first by its larger coordinate, so that no length overflows.
Vec direction(Vec a);
// a turned a quarter turn counter-clockwise
inline Vec perp(Vec a) { return {-a.y, a.x}; }
// Whether a and b are parallel as far as their coordinates can tell (a zero vector is parallel
// to any).
bool parallel(Vec a, Vec b);

// a·x + b·y + c = 0 with a and b those of line_coefficients, in coordinates about a point of
// the figure: far from the world's origin, c then holds no product of two large coordinates.
struct Line {
  double a = 0;
  double b = 0;
  double c = 0;
  Vec origin{};
};

// The line through p and q, about p.
Line line_through(const Point& p, const Point& q);
inline Vec normal(const Line& l) { return {l.a, l.b}; }
inline double norm(const Line& l) { return std::sqrt(l.a * l.a + l.b * l.b); }
inline double value(const Line& l, Vec p) { return l.a * (p.x - l.origin.x) + l.b * (p.y - l.origin.y) + l.c; }
// The same line about another origin.
inline Line about(const Line& l, Vec origin) { return {l.a, l.b, value(l, origin), origin}; }

// Whether v is negligible beside size, the quantity of its kind that the tolerance is a share
// of (see EPS).
inline bool near_zero(double v, double size) { return std::abs(v) <= EPS * size; }
// v, or the floor value in units of size when v is near zero beside it.
double floored(double v, double size);
// The line's B, floored beside its A.
inline double floored_b(const Line& l) { return floored(l.b, std::abs(l.a)); }
inline bool fits(double v) { return std::isfinite(v); }
inline bool fits(Vec v) { return fits(v.x) && fits(v.y); }
inline Point to_point(Vec v) { return {v.x, v.y}; }

// +1 or -1: the sign of the line's value at p. A point on the line gets the sign the side
// tests have always given it: +1 where the slope -a/b, with b floored, is negative.
int side_sign(const Line& l, Vec p);

// The parallel whose points lie at signed distance d (in units of the line's value).
Line offset(const Line& l, double d);

// The bisector of the angle between l1 and l2 in the region where l1 has the sign it has at
// h and l2 the sign it has at g: the sum of the unit-normal forms. Its normal is zero for a
// degenerate line, or for parallel lines with no bisector in that region.
Line bisector(const Line& l1, const Line& l2, Vec g, Vec h);

// The radical line of two circles: it holds their intersections.
Line radical_line(Vec c1, double r1, Vec c2, double r2);

// Real roots of a·t² + b·t + c = 0 in the stable form, the root of larger magnitude first.
// A zero leading coefficient gives the linear root twice. False when there is no root.
bool roots(double a, double b, double c, double& r1, double& r2);

// Whether a line or circle that misses a circle by gap (cuts into it where negative) touches
// it, in a figure of the given size and of coordinates of the given magnitude: missing by a
// billionth of the figure, or by no more than the rounding of the coordinates.
inline bool touching(double gap, double size, double coordinates) {
  return gap <= RELATIVE_TOLERANCE * size + ROUNDING * coordinates;
}

// False for parallel (or degenerate) lines.
bool meet_lines(const Line& l1, const Line& l2, Vec& out);
// False when the line misses the circle; p1 and p2 may coincide.
bool meet_line_circle(const Line& l, Vec c, double r, Vec& p1, Vec& p2);
bool meet_circles(Vec c1, double r1, Vec c2, double r2, Vec& p1, Vec& p2);

// Puts two candidates in the order of the roots they stand for, k1 and k2 being the values
// of the unknown a construction solves for: the order that roots() gives.
void order_as_roots(Vec& c1, Vec& c2, double k1, double k2, bool leading_negative);

// The key that orders centres p on an offset line, where it meets the circle about q, as
// x = mm·y + x0 solves it (p and q about one origin): y, shifted as a floored B shifts the
// roots, or where A is near zero and the divisor floor stands for it, the y of that tilted
// line at the point's x.
double offset_key(const Line& l, Vec p, Vec q);

// Write v when it fits: 1, else 0 with nothing written.
int16_t put(Vec v, Point& out);
int16_t put(Vec centre, double r, Point& out_centre, double& out_radius);
// The nearer-candidate rule: the second only when strictly nearer to ref, and a candidate
// that does not fit is never taken. The radius is the distance from the centre to through.
int16_t put_nearer(Vec first, Vec second, Vec ref, Point& out);
int16_t put_nearer(Vec first, Vec second, Vec ref, Vec through, Point& out_centre,
                   double& out_radius);

}  // namespace sextan::exact
