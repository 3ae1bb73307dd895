// Circle constructions: through points, tangent to lines and circles.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/exact.hpp"

namespace sextan {

using exact::Line;
using exact::Vec;

int16_t circle_through_three_points(const Point& p1, const Point& p2, const Point& p3,
                                    Point& centre, double& radius) {
  const Vec a = exact::vec(p1), b = exact::vec(p2) - a, c = exact::vec(p3) - a;
  if (exact::parallel(b, c)) return 0;  // collinear or coincident points
  const double det = 2 * exact::cross(b, c);
  const double bb = exact::dot(b, b), cc = exact::dot(c, c);
  const Vec u{(c.y * bb - b.y * cc) / det, (b.x * cc - c.x * bb) / det};
  return exact::put(a + u, exact::length(u), centre, radius);
}

namespace {

// A centre at distance r from the line on the side of s and at distance rho from q, ordered
// as the construction has always solved for it in coordinates about origin.
int16_t centre_on_offset(const Line& l, Vec s, double r, Vec q, double rho, Vec origin, Vec ref,
                         Point& centre) {
  Vec m1, m2;
  if (!exact::meet_line_circle(exact::offset(l, exact::side_sign(l, s) * r), q, rho, m1, m2))
    return 0;
  exact::order_as_roots(m1, m2, exact::offset_key(l, m1 - origin, q - origin),
                        exact::offset_key(l, m2 - origin, q - origin), false);
  return exact::put_nearer(m1, m2, ref, centre);
}

}  // namespace

int16_t circle_tangent_line_point(const Point& l1, const Point& l2, const Point& p, double r,
                                  const Point& ref, Point& centre) {
  const Vec through = exact::vec(p);
  return centre_on_offset(exact::line_through(l1, l2), through, r, through, r, Vec{},
                          exact::vec(ref), centre);
}

int16_t circle_tangent_arc_line(const Point& c, double big_r, const Point& l1, const Point& l2,
                                double r, const Point& side, Point& centre) {
  const Vec s = exact::vec(side), around = exact::vec(c);
  return centre_on_offset(exact::line_through(l1, l2), s, r, around, big_r + r, around, s,
                          centre);
}

int16_t circle_tangent_line_two_points(const Point& l1, const Point& l2, const Point& p1,
                                       const Point& p2, const Point& ref, Point& centre,
                                       double& radius) {
  const Line l = exact::line_through(l1, l2);
  const Vec a = exact::vec(p1), b = exact::vec(p2), chord = b - a;
  const double n = exact::norm(l), len = exact::length(chord);
  if (n == 0 || len == 0) return 0;
  // Centres mid + s·across on the perpendicular bisector, as far from the line as from p1.
  const Vec unit = (1 / n) * exact::normal(l), e = (1 / len) * chord, across = exact::perp(e);
  const Vec mid = 0.5 * (a + b);
  const double f = exact::value(l, mid) / n, g = exact::dot(unit, across);
  const double along = exact::dot(unit, e), half = len / 2;
  // A point on the line, as far as the coordinates tell, gives the one circle tangent there:
  // rounded a hair across the line, the two roots that meet there were lost.
  const double across_line = std::abs(along) * half - std::abs(f);
  const double coordinates = std::max(
      {std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), std::abs(l.origin.x), std::abs(l.origin.y)});
  const bool on_line = along != 0 && across_line >= -exact::ROUNDING * coordinates &&
                       exact::touching(across_line, std::max(len, std::abs(f)), coordinates);
  double s1, s2;
  if (on_line) s1 = s2 = f * g / (along * along);
  else if (!exact::roots(-along * along, 2 * f * g, f * f - half * half, s1, s2)) return 0;
  Vec m1 = mid + s1 * across, m2 = mid + s2 * across;
  const bool by_x = exact::near_zero(chord.x, std::abs(chord.y));  // a vertical chord is solved for x
  exact::order_as_roots(m1, m2, by_x ? m1.x : m1.y, by_x ? m2.x : m2.y, false);
  return exact::put_nearer(m1, m2, exact::vec(ref), a, centre, radius);
}

int16_t circle_tangent_two_lines(const Point& l1a, const Point& l1b, const Point& l2a,
                                 const Point& l2b, double r, const Point& side, Point& centre) {
  const Line m = exact::line_through(l1a, l1b), n = exact::line_through(l2a, l2b);
  const Vec s = exact::vec(side);
  Vec c;
  if (!exact::meet_lines(exact::offset(m, exact::side_sign(m, s) * r),
                         exact::offset(n, exact::side_sign(n, s) * r), c))
    return 0;
  return exact::put(c, centre);
}

int16_t circle_tangent_two_lines_point(const Point& l1a, const Point& l1b, const Point& l2a,
                                       const Point& l2b, const Point& p, const Point& ref,
                                       Point& centre, double& radius) {
  const Line m = exact::line_through(l1a, l1b), n = exact::line_through(l2a, l2b);
  const Vec through = exact::vec(p);
  const Line bis = exact::bisector(m, n, through, through);
  const double bn = exact::norm(bis), mn = exact::norm(m);
  if (bn == 0 || mn == 0) return 0;
  // Centres foot + s·u on the bisector, as far from line 1 as from p.
  const Vec bis_unit = (1 / bn) * exact::normal(bis), u = exact::perp(bis_unit);
  const Vec foot = through - (exact::value(bis, through) / bn) * bis_unit;
  const Vec unit = (1 / mn) * exact::normal(m);
  const double f = exact::value(m, foot) / mn, g = exact::dot(unit, u);
  const double lean = exact::cross(unit, u), off = exact::length(foot - through);
  double s1, s2;
  if (!exact::roots(-lean * lean, 2 * f * g, f * f - off * off, s1, s2)) return 0;
  Vec m1 = foot + s1 * u, m2 = foot + s2 * u;
  // Solved for y about p; a horizontal bisector, where y is fixed, for x.
  const bool by_x = bis.a == 0;
  const Vec k1 = m1 - through, k2 = m2 - through;
  exact::order_as_roots(m1, m2, by_x ? k1.x : k1.y, by_x ? k2.x : k2.y, true);
  return exact::put_nearer(m1, m2, exact::vec(ref), through, centre, radius);
}

int16_t inscribed_circle(const Point& p, const Point& q, const Point& r, Point& centre,
                         double& radius) {
  const Vec a = exact::vec(p), b = exact::vec(q), c = exact::vec(r);
  if (exact::parallel(b - a, c - a)) return 0;  // collinear vertices make no triangle
  const double twice_area = exact::cross(b - a, c - a);
  // The incentre weighs each vertex by the length of the side opposite it.
  const double la = exact::length(c - b), lb = exact::length(a - c), lc = exact::length(b - a);
  const double perimeter = la + lb + lc;
  const Vec m = (1 / perimeter) * (la * a + lb * b + lc * c);
  return exact::put(m, std::abs(twice_area) / perimeter, centre, radius);
}

int16_t circle_tangent_two_arcs(const Point& c1, double r1, const Point& c2, double r2, double r,
                                const Point& ref, Point& centre) {
  const Vec a = exact::vec(c1), b = exact::vec(c2), d = b - a;
  Vec m1, m2;
  if (!exact::meet_circles(a, r1 + r, b, r2 + r, m1, m2)) return 0;
  // The higher centre first, heights taken along the radical line as it is solved with a
  // floored dx, which tilts it when the centres are (nearly) one above the other.
  const double tilt = d.y != 0 ? (d.x - exact::floored(d.x, std::abs(d.y))) / d.y : 0;
  const auto height = [&](Vec m) { return (m - a).y + tilt * (m - a).x; };
  if (height(m2) > height(m1)) std::swap(m1, m2);
  return exact::put_nearer(m1, m2, exact::vec(ref), centre);
}

namespace {

struct Vec3 {
  double x, y, z;
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// rho² - x² - y², zero on the cone of circles through the origin
double cone(Vec3 a, Vec3 b) { return a.z * b.z - a.x * b.x - a.y * b.y; }

}  // namespace

int16_t circle_tangent_two_arcs_point(const Point& c1, double r1, const Point& c2, double r2,
                                      const Point& p, const Point& ref, Point& centre,
                                      double& radius) {
  // About p, a centre (x, y) with signed radius rho = ±|(x, y)| touches circle i where
  // |centre - ci| = rho + ri, which is the plane ci·(x, y) + ri·rho = (|ci|² - ri²) / 2.
  // The two planes meet in a line; the centres are where it crosses the cone.
  const Vec through = exact::vec(p), a = exact::vec(c1) - through, b = exact::vec(c2) - through;
  const Vec3 n1{a.x, a.y, r1}, n2{b.x, b.y, r2};
  const double h1 = (exact::dot(a, a) - r1 * r1) / 2;
  const double h2 = (exact::dot(b, b) - r2 * r2) / 2;
  const Vec3 v = cross(n1, n2);
  const double vv = dot(v, v);
  if (vv == 0) return 0;  // the conditions coincide or contradict: no single pair of circles
  const Vec3 base = (1 / vv) * (h1 * cross(n2, v) + h2 * cross(v, n1));
  double t1, t2;
  if (!exact::roots(cone(v, v), 2 * cone(base, v), cone(base, base), t1, t2)) return 0;
  const Vec3 s1 = base + t1 * v, s2 = base + t2 * v;
  Vec m1 = through + Vec{s1.x, s1.y}, m2 = through + Vec{s2.x, s2.y};
  // Solved for y about p, or for x where the line of centres is horizontal.
  const bool by_x = v.y == 0;
  exact::order_as_roots(m1, m2, by_x ? s1.x : s1.y, by_x ? s2.x : s2.y, cone(v, v) < 0);
  return exact::put_nearer(m1, m2, exact::vec(ref), through, centre, radius);
}

}  // namespace sextan
