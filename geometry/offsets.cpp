// Offsets: the parallel to a line, the concentric circle or arc, the offset polyline with its
// corners extended to meet.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/edges.hpp"

namespace sextan {

using exact::Vec;

namespace {

bool positive(double d) { return std::isfinite(d) && d > 0; }

// +1 left of the directed line a -> a + u, -1 right, 0 within tol of it.
int side(Vec a, Vec u, Vec p, double tol) {
  const double v = exact::cross(u, p - a);
  return v > tol ? 1 : v < -tol ? -1 : 0;
}

Vec unit(Vec v) { return (1 / exact::length(v)) * v; }

double distance_to_segment(Vec p, Vec a, Vec b) {
  const Vec d = b - a;
  const double t = std::clamp(exact::dot(p - a, d) / exact::dot(d, d), 0.0, 1.0);
  return exact::length(p - (a + t * d));
}

// +1 left of the polyline through p (of its first `segments` segments), -1 right, 0 on it: as the
// nearest segment sees it, or where the nearest point is a corner, the segments that meet there
// taken together, so that a point beyond a corner sides with the outside.
int side_of_polyline(const std::vector<Vec>& p, size_t segments, Vec s, double tol) {
  auto end_of = [&](size_t i) { return p[(i + 1) % p.size()]; };
  double best = std::numeric_limits<double>::infinity(), leftness = 0;
  for (size_t i = 0; i < segments; ++i) best = std::fmin(best, distance_to_segment(s, p[i], end_of(i)));
  for (size_t i = 0; i < segments; ++i)
    if (distance_to_segment(s, p[i], end_of(i)) <= best + tol)
      leftness += exact::cross(unit(end_of(i) - p[i]), s - p[i]);
  return leftness > tol ? 1 : leftness < -tol ? -1 : 0;
}

// Signed distance from the rectangle's outline, outside positive, of p in its own frame.
double level_of_rectangle(const Rectangle& r, Vec p) {
  const double qx = std::abs(p.x) - (r.length / 2 - r.corner_radius);
  const double qy = std::abs(p.y) - (r.width / 2 - r.corner_radius);
  return std::hypot(std::fmax(qx, 0.0), std::fmax(qy, 0.0)) + std::fmin(std::fmax(qx, qy), 0.0) - r.corner_radius;
}

}  // namespace

EditStatus offset_line(const Point& p1, const Point& p2, double d, const Point& side_point, Point& o1, Point& o2) {
  const Edge e = segment_edge(p1, p2);
  if (!edges::usable(e) || !positive(d) || !qv::finite(side_point)) return EditStatus::INVALID;
  const Vec a = exact::vec(p1), u = edges::heading(e, 0), s = exact::vec(side_point);
  const double extent = std::fmax(edges::span(e), exact::length(s - a));
  const int k = side(a, u, s, edges::tolerance(extent, std::fmax(edges::magnitude_of(e), edges::magnitude_of(s))));
  if (k == 0) return EditStatus::INVALID;
  const Vec across = (k * d) * exact::perp(u), m1 = a + across, m2 = exact::vec(p2) + across;
  if (!exact::fits(m1) || !exact::fits(m2)) return EditStatus::INVALID;
  o1 = exact::to_point(m1);
  o2 = exact::to_point(m2);
  return EditStatus::OK;
}

EditStatus offset_arc(const Point& centre, double r, double d, const Point& side_point, double& radius) {
  if (!edges::usable(circle_edge(centre, r)) || !positive(d) || !qv::finite(side_point)) return EditStatus::INVALID;
  const Vec s = exact::vec(side_point);
  const double from_centre = exact::length(s - exact::vec(centre));
  const double magnitude = std::fmax(edges::magnitude_of(circle_edge(centre, r)), edges::magnitude_of(s));
  const double tol = edges::tolerance(std::fmax(r, from_centre), magnitude);
  if (std::abs(from_centre - r) <= tol) return EditStatus::INVALID;
  if (from_centre > r) {
    if (!std::isfinite(r + d)) return EditStatus::INVALID;
    radius = r + d;
    return EditStatus::OK;
  }
  if (r - d <= tol) return EditStatus::TOO_LARGE;
  radius = r - d;
  return EditStatus::OK;
}

EditStatus offset_polyline(const std::vector<Point>& points, bool closed, double d, const Point& side_point,
                           std::vector<Point>& out) {
  if (points.empty() || !positive(d) || !qv::finite(side_point)) return EditStatus::INVALID;
  const double extent =
      std::fmax(edges::extent_of(points), exact::length(exact::vec(side_point) - exact::vec(points.front())));
  const double magnitude = std::fmax(edges::magnitude_of(points), edges::magnitude_of(exact::vec(side_point)));
  const double tol = edges::tolerance(extent, magnitude);
  std::vector<Vec> p;
  if (!edges::distinct_points(points, closed, tol, p)) return EditStatus::INVALID;
  // About the first point: the corners then hold no rounding of coordinates far from the origin.
  const Vec origin = p.front();
  for (Vec& v : p) v = v - origin;

  const size_t n = p.size(), segments = closed ? n : n - 1;
  auto end_of = [&](size_t i) { return p[(i + 1) % n]; };
  const int k = side_of_polyline(p, segments, exact::vec(side_point) - origin, tol);
  if (k == 0) return EditStatus::INVALID;

  // Each segment moved across: its moved line, and where its ends land once the corners meet.
  struct Moved {
    Vec origin, unit, from, to;
  };
  std::vector<Moved> moved(segments);
  for (size_t i = 0; i < segments; ++i) {
    const Vec u = unit(end_of(i) - p[i]);
    const Vec across = (k * d) * exact::perp(u);
    moved[i] = {p[i] + across, u, p[i] + across, end_of(i) + across};
  }
  std::vector<Vec> result;
  auto corner = [&](Moved& in, Moved& next) {
    const double den = exact::cross(in.unit, next.unit);
    if (std::abs(den) > edges::RELATIVE_TOLERANCE) {
      in.to = next.from = in.origin + (exact::cross(next.origin - in.origin, next.unit) / den) * in.unit;
      result.push_back(in.to);
    } else if (exact::dot(in.unit, next.unit) > 0) {
      result.push_back(in.to);  // straight on: both moved ends are the one point
    } else {
      result.push_back(in.to);  // straight back: the moved ends face each other across
      result.push_back(next.from);
    }
  };
  // The corner at point i, between the segment that ends there and the one that starts there.
  if (closed) {
    for (size_t i = 0; i < n; ++i) corner(moved[(i + n - 1) % n], moved[i]);
  } else {
    result.push_back(moved.front().from);
    for (size_t i = 1; i + 1 < n; ++i) corner(moved[i - 1], moved[i]);
    result.push_back(moved.back().to);
  }

  for (const Moved& m : moved)
    if (exact::dot(m.to - m.from, m.unit) <= tol) return EditStatus::TOO_LARGE;
  for (Vec& v : result) v = v + origin;
  for (const Vec& v : result)
    if (!exact::fits(v)) return EditStatus::INVALID;
  out.clear();
  for (const Vec& v : result) out.push_back(exact::to_point(v));
  return EditStatus::OK;
}

EditStatus offset_rectangle(const Rectangle& r, double d, const Point& side_point, Rectangle& out) {
  if (!qv::finite(r.centre) || !std::isfinite(r.angle) || !(r.length > 0 && r.width > 0 && r.corner_radius >= 0) ||
      !std::isfinite(r.length + r.width + r.corner_radius) || !positive(d) || !qv::finite(side_point))
    return EditStatus::INVALID;
  const qv::CosSin t = qv::cos_sin_of_degrees(r.angle, std::numbers::pi / 180);
  const Vec s = exact::vec(side_point) - exact::vec(r.centre);
  const Vec own{s.x * t.cos + s.y * t.sin, s.y * t.cos - s.x * t.sin};
  const double extent = std::max({exact::length(s), r.length, r.width, r.corner_radius});
  const double magnitude =
      std::fmax(edges::magnitude_of(exact::vec(r.centre)), edges::magnitude_of(exact::vec(side_point)));
  const double tol = edges::tolerance(extent, magnitude), level = level_of_rectangle(r, own);
  if (std::abs(level) <= tol) return EditStatus::INVALID;
  Rectangle moved = r;
  if (level > 0) {
    moved.length += 2 * d;
    moved.width += 2 * d;
    if (r.corner_radius > 0) moved.corner_radius += d;
    if (!std::isfinite(moved.length + moved.width)) return EditStatus::INVALID;
  } else {
    if (std::fmin(r.length, r.width) - 2 * d <= tol) return EditStatus::TOO_LARGE;
    moved.length -= 2 * d;
    moved.width -= 2 * d;
    moved.corner_radius = std::fmax(r.corner_radius - d, 0.0);
  }
  out = moved;
  return EditStatus::OK;
}

}  // namespace sextan
