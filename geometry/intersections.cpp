// Intersections of lines and circles, and points derived from points, lines and circles.
#include <cmath>

#include "geometry/exact.hpp"

namespace sextan {

using exact::Line;
using exact::Vec;

namespace {

void step(Vec from, Vec unit, double d, Point& out) { out = exact::to_point(from + d * unit); }

Vec direction_of_degrees(double degrees) {
  const qv::CosSin t = qv::cos_sin_of_degrees(degrees, DEGREE_FACTOR);
  return {t.cos, t.sin};
}

}  // namespace

int16_t intersect_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                        Point& out) {
  Vec v;
  if (exact::meet_lines(exact::line_through(p1, p2), exact::line_through(q1, q2), v) &&
      exact::put(v, out))
    return 1;
  out = {0, 0};
  return 0;
}

int16_t intersect_line_arc(const Point& c, double r, const Point& p, const Point& q,
                           const Point& ref, Point& out) {
  const Line l = exact::line_through(p, q);
  Vec m1, m2;
  if (!exact::meet_line_circle(l, exact::vec(c), r, m1, m2)) return 0;
  const bool by_y = exact::near_zero(l.b, std::abs(l.a));  // a near-vertical line is solved for y
  exact::order_as_roots(m1, m2, by_y ? m1.y : m1.x, by_y ? m2.y : m2.x, false);
  return exact::put_nearer(m1, m2, exact::vec(ref), out);
}

int16_t intersect_arcs(const Point& c1, double r1, const Point& c2, double r2, const Point& ref,
                       Point& out) {
  const Vec a = exact::vec(c1), b = exact::vec(c2);
  Vec m1, m2;
  if (!exact::meet_circles(a, r1, b, r2, m1, m2)) return 0;
  // Ordered by x along the radical line 2·d·x + k = 0 as it is solved with a floored B,
  // which tilts it when the centres are (nearly) level.
  const Vec d = b - a;
  const double tilt = d.x != 0 ? (d.y - exact::floored(d.y, std::abs(d.x))) / d.x : 0;
  exact::order_as_roots(m1, m2, m1.x + tilt * m1.y, m2.x + tilt * m2.y, false);
  return exact::put_nearer(m1, m2, exact::vec(ref), out);
}

void point_around_arc(const Point& c, double r, double angle, Point& out) {
  // Into (0, 360] from above and [0, 360) from below, as subtracting turns one by one would.
  double a = angle;
  if (a > FULL_TURN) {
    a = std::fmod(a, FULL_TURN);
    if (a == 0) a = FULL_TURN;
  } else if (a < 0) {
    a = std::fmod(a, FULL_TURN);
    if (a < 0) a += FULL_TURN;
  }
  step(exact::vec(c), direction_of_degrees(a), r, out);
}

void point_along_line(const Point& p1, const Point& p2, double dist, const Point& ref, Point& out) {
  // Measured from the end nearer ref, always in the direction p1 -> p2.
  const Point& base = distance_point_to_point(p1, ref) > distance_point_to_point(p2, ref) ? p2 : p1;
  step(exact::vec(base), exact::direction(exact::vec(p2) - exact::vec(p1)), dist, out);
}

void midpoint(const Point& p, const Point& q, Point& out) {
  out = exact::to_point(0.5 * (exact::vec(p) + exact::vec(q)));
}

void point_at_slope(const Point& p, double m, double d, Point& out) {
  const double theta = std::atan(m);
  step(exact::vec(p), {std::cos(theta), std::sin(theta)}, d, out);
}

void point_at_angle(const Point& p, double angle, double d, Point& out) {
  step(exact::vec(p), direction_of_degrees(angle), d, out);
}

int16_t bisector_offset_point(const Point& l1a, const Point& l1b, const Point& l2a,
                              const Point& l2b, double d, Point& vertex, Point& out) {
  const Line m = exact::line_through(l1a, l1b), n = exact::line_through(l2a, l2b);
  Vec v;
  if (!exact::meet_lines(m, n, v)) return 0;  // parallel lines have no vertex to measure from
  // Across the bisector of the angle that holds l1a and l2a, that is along the other one.
  const Line bis = exact::bisector(m, n, exact::vec(l1a), exact::vec(l2a));
  const Vec o = v - d * exact::direction(exact::normal(bis));
  if (!exact::fits(v) || !exact::fits(o)) return 0;
  vertex = exact::to_point(v);
  out = exact::to_point(o);
  return 1;
}

}  // namespace sextan
