// Measures: directions, angles, lengths and areas.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "qv/sextan.hpp"

namespace sextan {

namespace {

constexpr double DEGREES_PER_RADIAN = 180 / std::numbers::pi;
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

double cross(const Point& u, const Point& v) { return u.x * v.y - u.y * v.x; }
double dot(const Point& u, const Point& v) { return u.x * v.x + u.y * v.y; }
Point from_to(const Point& p, const Point& q) { return {q.x - p.x, q.y - p.y}; }
bool zero(const Point& u) { return u.x == 0 && u.y == 0; }

}  // namespace

double direction_of(const Point& p, const Point& q) {
  const Point d = from_to(p, q);
  if (zero(d)) return 0;
  const double degrees = std::atan2(d.y, d.x) * DEGREES_PER_RADIAN;
  return degrees < 0 ? degrees + FULL_TURN : degrees;
}

// atan2 of the cross and dot products keeps its precision at every angle, where acos of the
// cosine loses it near 0 and 180 degrees.
double angle_at_vertex(const Point& vertex, const Point& p, const Point& q) {
  const Point u = from_to(vertex, p), v = from_to(vertex, q);
  if (zero(u) || zero(v)) return NOT_A_NUMBER;
  return std::atan2(std::fabs(cross(u, v)), dot(u, v)) * DEGREES_PER_RADIAN;
}

double angle_between_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2) {
  const Point u = from_to(p1, p2), v = from_to(q1, q2);
  if (zero(u) || zero(v)) return NOT_A_NUMBER;
  return std::atan2(std::fabs(cross(u, v)), std::fabs(dot(u, v))) * DEGREES_PER_RADIAN;
}

double polyline_length(const std::vector<Point>& points, bool closed) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += distance_point_to_point(points[i - 1], points[i]);
  if (closed && points.size() > 2) length += distance_point_to_point(points.back(), points.front());
  return length;
}

// The shoelace formula about the first point, so that a polygon far from the origin keeps the
// digits of its own size.
double polygon_area(const std::vector<Point>& points) {
  if (points.size() < 3) return 0;
  double twice = 0;
  for (size_t i = 2; i < points.size(); ++i)
    twice += cross(from_to(points[0], points[i - 1]), from_to(points[0], points[i]));
  return std::fabs(twice) / 2;
}

double edge_length(const Edge& e) {
  switch (e.kind) {
    case EDGE_SEGMENT: return distance_point_to_point(e.a, e.b);
    case EDGE_CIRCLE: return 2 * std::numbers::pi * e.radius;
    case EDGE_ARC: return e.radius * std::min(std::fabs(e.sweep), FULL_TURN) / DEGREES_PER_RADIAN;
    default: return NOT_A_NUMBER;
  }
}

double circle_area(double r) { return std::numbers::pi * r * r; }

// A corner radius beyond half the shorter side makes an outline that crosses itself: it has no
// area or length as a rectangle.
double rectangle_area(const Rectangle& r) {
  const double rc = r.corner_radius;
  if (rc > std::min(r.length, r.width) / 2) return NOT_A_NUMBER;
  return r.length * r.width - (4 - std::numbers::pi) * rc * rc;
}

double rectangle_perimeter(const Rectangle& r) {
  const double rc = r.corner_radius;
  if (rc > std::min(r.length, r.width) / 2) return NOT_A_NUMBER;
  return 2 * (r.length + r.width) - (8 - 2 * std::numbers::pi) * rc;
}

}  // namespace sextan
