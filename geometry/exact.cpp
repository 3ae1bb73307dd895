// Exact helpers shared by the constructions.
#include "geometry/exact.hpp"

#include <algorithm>
#include <utility>

namespace sextan::exact {

Line line_through(const Point& p, const Point& q) { return {q.y - p.y, p.x - q.x, 0, vec(p)}; }

Vec direction(Vec a) {
  // An infinite difference still has a direction: that of its infinite coordinates.
  if (std::isinf(a.x) || std::isinf(a.y))
    a = {std::isinf(a.x) ? std::copysign(1.0, a.x) : 0, std::isinf(a.y) ? std::copysign(1.0, a.y) : 0};
  const double m = std::max(std::abs(a.x), std::abs(a.y));
  if (m == 0) return {1, 0};
  const Vec s{a.x / m, a.y / m};
  const double n = std::hypot(s.x, s.y);
  return {s.x / n, s.y / n};
}

bool parallel(Vec a, Vec b) {
  const double c = cross(a, b);
  if (c == 0) return true;
  // |a × b| against the product of the lengths, squared; through unit vectors only where that
  // product is beyond the range of doubles.
  const double lengths2 = dot(a, a) * dot(b, b);
  if (std::isnormal(lengths2)) return c * c <= RELATIVE_TOLERANCE * RELATIVE_TOLERANCE * lengths2;
  return std::abs(cross(direction(a), direction(b))) <= RELATIVE_TOLERANCE;
}

double floored(double v, double size) { return near_zero(v, size) ? FLOOR_VALUE * size : v; }

int side_sign(const Line& l, Vec p) {
  const double v = value(l, p);
  if (v != 0) return v > 0 ? 1 : -1;
  return l.a * floored_b(l) > 0 ? 1 : -1;
}

Line offset(const Line& l, double d) { return {l.a, l.b, l.c - d * norm(l), l.origin}; }

Line bisector(const Line& l1, const Line& l2, Vec g, Vec h) {
  const double w1 = norm(l1), w2 = norm(l2);
  if (w1 == 0 || w2 == 0) return {};
  const double k = -side_sign(l1, h) * side_sign(l2, g);
  const Line m = about(l2, l1.origin);
  return {l1.a / w1 + k * m.a / w2, l1.b / w1 + k * m.b / w2, l1.c / w1 + k * m.c / w2, l1.origin};
}

Line radical_line(Vec c1, double r1, Vec c2, double r2) {
  // About c1 the line is d·x = (|d|² + r1² - r2²) / 2.
  const Vec d = c2 - c1;
  return {d.x, d.y, -(dot(d, d) + r1 * r1 - r2 * r2) / 2, c1};
}

bool roots(double a, double b, double c, double& r1, double& r2) {
  if (a == 0) {
    if (b == 0) return false;
    r1 = r2 = -c / b;
    return true;
  }
  const double d = b * b - 4 * a * c;
  if (!(d >= 0)) return false;
  const double q = -0.5 * (b + (b >= 0 ? 1 : -1) * std::sqrt(d));
  r1 = q / a;
  r2 = q == 0 ? 0 : c / q;  // q is zero only for b = c = 0: a double root at 0
  return true;
}

bool meet_lines(const Line& l1, const Line& l2, Vec& out) {
  if (parallel(normal(l1), normal(l2))) return false;
  const Line m = about(l2, l1.origin);
  const double det = l1.a * m.b - m.a * l1.b;
  out = l1.origin + Vec{(l1.b * m.c - m.b * l1.c) / det, (m.a * l1.c - l1.a * m.c) / det};
  return true;
}

namespace {

inline double size_of(Vec v) { return std::max(std::abs(v.x), std::abs(v.y)); }

// Where the line meets the circle, in a figure of the given size (its extent about the line's
// origin) and of coordinates of the given magnitude: a line that misses the circle by a
// billionth of the figure, or misses or cuts into it by no more than the rounding of the
// coordinates, touches it.
bool meet_in_figure(const Line& l, Vec c, double r, double size, double coordinates, Vec& p1, Vec& p2) {
  const double n = norm(l);
  if (n == 0) return false;
  const Vec unit = (1 / n) * normal(l);
  const double dist = value(l, c) / n;
  const double gap = std::abs(dist) - std::abs(r);
  const double rounding = ROUNDING * coordinates;
  if (!touching(gap, size, coordinates)) return false;
  const double half_chord2 = gap >= -rounding ? 0 : r * r - dist * dist;
  const Vec foot = c - dist * unit;
  const Vec along = std::sqrt(half_chord2) * perp(unit);
  p1 = foot - along;
  p2 = foot + along;
  return true;
}

}  // namespace

bool meet_line_circle(const Line& l, Vec c, double r, Vec& p1, Vec& p2) {
  const double size = std::max(length(c - l.origin), std::abs(r));
  return meet_in_figure(l, c, r, size, std::max({size_of(c), size_of(l.origin), std::abs(r)}), p1, p2);
}

bool meet_circles(Vec c1, double r1, Vec c2, double r2, Vec& p1, Vec& p2) {
  const double size = std::max({length(c2 - c1), std::abs(r1), std::abs(r2)});
  const double coordinates = std::max({size_of(c1), size_of(c2), std::abs(r1), std::abs(r2)});
  return meet_in_figure(radical_line(c1, r1, c2, r2), c1, r1, size, coordinates, p1, p2);
}

void order_as_roots(Vec& c1, Vec& c2, double k1, double k2, bool leading_negative) {
  const double m1 = std::abs(k1), m2 = std::abs(k2);
  // With b = 0 the magnitudes are equal and the root of sign opposite to a comes first.
  const bool swap = m1 != m2 ? m2 > m1 : leading_negative ? k2 > k1 : k2 < k1;
  if (swap) std::swap(c1, c2);
}

double offset_key(const Line& l, Vec p, Vec q) {
  // A floored b turns the line about its point at y = 0, which moves both roots by about
  // (x0 - q.x)·(floored(b) - b)/a: it decides their order where they are equal in size.
  if (!near_zero(l.a, std::abs(l.b))) return p.y + (p.x - q.x) * (floored_b(l) - l.b) / l.a;
  // On the exact line c = -a·x - b·y; the tilted line D·x + floored(b)·y + c = 0, with the
  // divisor floor D in units of B.
  return (l.b * p.y + (l.a - DIVISOR_FLOOR * std::abs(l.b)) * p.x) / floored_b(l);
}

int16_t put(Vec v, Point& out) {
  if (!fits(v)) return 0;
  out = to_point(v);
  return 1;
}

int16_t put(Vec centre, double r, Point& out_centre, double& out_radius) {
  if (!fits(centre) || !fits(r)) return 0;
  out_centre = to_point(centre);
  out_radius = r;
  return 1;
}

namespace {

bool choose_nearer(Vec first, Vec second, Vec ref, Vec& chosen) {
  const bool first_fits = fits(first), second_fits = fits(second);
  if (!first_fits && !second_fits) return false;
  const Vec d1 = first - ref, d2 = second - ref;
  chosen = !first_fits || (second_fits && dot(d2, d2) < dot(d1, d1)) ? second : first;
  return true;
}

}  // namespace

int16_t put_nearer(Vec first, Vec second, Vec ref, Point& out) {
  Vec chosen;
  return choose_nearer(first, second, ref, chosen) ? put(chosen, out) : 0;
}

int16_t put_nearer(Vec first, Vec second, Vec ref, Vec through, Point& out_centre,
                   double& out_radius) {
  Vec chosen;
  if (!choose_nearer(first, second, ref, chosen)) return 0;
  return put(chosen, length(chosen - through), out_centre, out_radius);
}

}  // namespace sextan::exact
