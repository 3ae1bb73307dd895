// Line constructions: parallels, perpendiculars and the tangents to one or two circles.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/exact.hpp"

namespace sextan {

using exact::Vec;

void parallel_line(const Point& p1, const Point& p2, double d, Point& o1, Point& o2) {
  // On the right of the direction p1 -> p2 for positive d, whichever way the line runs.
  const Vec u = exact::direction(exact::vec(p2) - exact::vec(p1));
  const Vec shift{d * u.y, -d * u.x};
  const Vec a = exact::vec(p1) + shift, b = exact::vec(p2) + shift;
  o1 = exact::to_point(a);
  o2 = exact::to_point(b);
}

void perpendicular_point(const Point& p, const Point& q1, const Point& q2, Point& f) {
  // The signed distance does not follow the line's direction while the unit vector does:
  // for a line running to the left this gives the foot mirrored in p, still on the perpendicular.
  const double s = distance_point_to_line(p, q1, q2);
  const Vec u = exact::direction(exact::vec(q2) - exact::vec(q1));
  f = exact::to_point(exact::vec(p) + s * Vec{u.y, -u.x});
}

namespace {

// A point this close to the circle, relative to its radius or its distance from the centre,
// lies on it as far as its inputs can tell.
constexpr double ON_CIRCLE = 1e-6;

double distance_to_line(Vec q, Vec a, Vec b) {
  return std::abs(exact::cross(b - a, q - a)) / exact::length(b - a);
}

}  // namespace

int16_t line_tangent_to_arc(const Point& p, const Point& c, double r, const Point& ref, Point& t) {
  const Vec from = exact::vec(p), centre = exact::vec(c), v = from - centre;
  const double len2 = exact::dot(v, v), r2 = r * r;
  const double len = std::sqrt(len2);
  if (std::abs(len - std::abs(r)) <= ON_CIRCLE * std::max(len, std::abs(r))) return exact::put(from, t);
  if (!(len2 > r2)) return 0;  // inside the circle there is no tangent

  const Vec base = centre + (r2 / len2) * v;
  const Vec side = (std::abs(r) * std::sqrt(len2 - r2) / len2) * exact::perp(v);
  Vec t1 = base - side, t2 = base + side;
  // Ordered as the heights at which the tangents cross the vertical through the centre, the
  // unknown the construction has always solved for (from p's abscissa floored off the centre).
  const double dx = exact::floored(v.x, std::abs(v.y));
  const auto crossing = [&](Vec touch) {
    const Vec w = touch - from;
    return w.x == 0 ? std::numeric_limits<double>::infinity() : v.y - dx * (w.y / w.x);
  };
  exact::order_as_roots(t1, t2, crossing(t1), crossing(t2), dx * dx < r2);
  const Vec near = exact::vec(ref);
  const bool second = distance_to_line(near, from, t2) < distance_to_line(near, from, t1);
  return exact::put(second ? t2 : t1, t);
}

int16_t line_tangent_to_two_arcs(const Point& c1, double r1, const Point& c2, double r2,
                                 const Point& ref1, const Point& ref2, Point& t1, Point& t2) {
  const Vec a = exact::vec(c1), b = exact::vec(c2), d = b - a;
  const double dist = exact::length(d);
  if (!(dist > 0)) return 0;
  const Vec u = (1 / dist) * d, w = exact::perp(u);

  // A tangent is n·(x - c1) + k = 0 with n a unit normal: |k| = r1 and |n·d + k| = r2.
  // The outer pair first, then the inner pair; in each the one whose normal leans to +w first.
  struct Family {
    double along;  // n·u
    double k;
  };
  const double dr = r2 - r1, sum = r1 + r2;
  const double outer = exact::floored(dr, std::fmax(std::abs(r1), std::abs(r2))) > 0 ? 1 : -1;
  const double inner = sum >= 0 ? 1 : -1;
  const Family families[] = {{outer * dr / dist, outer * r1}, {inner * sum / dist, -inner * r1}};

  // Circles that touch have one tangent of the pair where they touch, which rounding may lose.
  const double size = std::max({dist, std::abs(r1), std::abs(r2)});
  const double coordinates = std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), size});
  const Vec near1 = exact::vec(ref1) - a, near2 = exact::vec(ref2) - a;
  bool found = false;
  Vec best_n;
  double best_k = 0, best_score = 0;
  for (const Family& f : families) {
    // How far the circles are from touching, as this pair sees it: apart, or one inside the other.
    const double gap = (std::abs(f.along) - 1) * dist;
    if (!exact::touching(gap, size, coordinates)) continue;  // this pair does not exist
    const double across2 = gap >= -exact::ROUNDING * coordinates ? 0 : 1 - f.along * f.along;
    for (const double sign : {1.0, -1.0}) {
      const Vec n = f.along * u + sign * std::sqrt(across2) * w;
      const double score =
          std::abs(exact::dot(n, near1) + f.k) + std::abs(exact::dot(n, near2) + f.k);
      if (!found || score < best_score) {
        found = true;
        best_n = n;
        best_k = f.k;
        best_score = score;
      }
    }
  }
  if (!found) return 0;
  const Vec touch1 = a - best_k * best_n;
  const Vec touch2 = b - (exact::dot(best_n, d) + best_k) * best_n;
  if (!exact::fits(touch1) || !exact::fits(touch2)) return 0;
  t1 = exact::to_point(touch1);
  t2 = exact::to_point(touch2);
  return 1;
}

}  // namespace sextan
