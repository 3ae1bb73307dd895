// Distances along segments, arcs and circles, and where their lines and circles meet.
#include "geometry/edges.hpp"

#include <algorithm>
#include <cmath>

namespace sextan::edges {

namespace {

// Measures edges by distance and intersects the lines and circles they lie on. A position on an
// edge is one number s, the distance from its start the way it runs: along turns a point into s,
// and at, heading and piece turn s back into a point, a direction or a shorter edge. Intersections
// work on a Carrier, which has no ends, so points from meet still need holds to tell whether they
// lie on the edge itself. The conversions from s divide by the edge's length or radius unchecked,
// so an edge must pass usable first.
constexpr double TWO_PI = 2 * std::numbers::pi;

bool finite(double v) { return std::isfinite(v); }

// Circles count as counter-clockwise from angle 0; only an arc with a negative sweep runs
// clockwise.
int direction(const Edge& e) { return e.kind == EDGE_ARC && e.sweep < 0 ? -1 : 1; }
double start_radians(const Edge& e) { return e.kind == EDGE_ARC ? e.start / DEGREES_PER_RADIAN : 0; }

// Degrees in [0, 360).
double tidy(double degrees) {
  // fmod keeps the sign of its first operand, so -90 stays -90 here and the next line lifts it to
  // 270.
  const double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360 : d;
}

}  // namespace

double magnitude_of(const Edge& e) {
  if (!is_round(e)) return std::fmax(magnitude_of(exact::vec(e.a)), magnitude_of(exact::vec(e.b)));
  return std::fmax(magnitude_of(exact::vec(e.centre)), std::abs(e.radius));
}

double magnitude_of(const std::vector<Point>& points) {
  double magnitude = 0;
  for (const Point& p : points) magnitude = std::fmax(magnitude, magnitude_of(exact::vec(p)));
  return magnitude;
}

double extent_of(const Edge& e) { return is_round(e) ? std::abs(e.radius) : span(e); }

double extent_of(const std::vector<Point>& points) {
  double extent = 0;
  if (points.empty()) return extent;
  for (const Point& p : points) extent = std::fmax(extent, exact::length(exact::vec(p) - exact::vec(points.front())));
  return extent;
}

bool distinct_points(const std::vector<Point>& points, bool closed, double tol, std::vector<Vec>& out) {
  out.clear();
  for (const Point& q : points) {
    if (!qv::finite(q)) return false;
    // Compared with the last point kept, not the previous input, so a run of tiny steps still
    // yields a point once it has drifted beyond tol.
    if (out.empty() || exact::length(exact::vec(q) - out.back()) > tol) out.push_back(exact::vec(q));
  }
  if (closed && out.size() > 1 && exact::length(out.back() - out.front()) <= tol) out.pop_back();
  return out.size() >= (closed ? 3u : 2u);
}

bool usable(const Edge& e) {
  switch (e.kind) {
    case EDGE_SEGMENT: return qv::finite(e.a) && qv::finite(e.b) && (e.a.x != e.b.x || e.a.y != e.b.y);
    case EDGE_CIRCLE: return qv::finite(e.centre) && finite(e.radius) && e.radius > 0;
    case EDGE_ARC:
      return qv::finite(e.centre) && finite(e.radius) && e.radius > 0 && finite(e.start) && finite(e.sweep) &&
             e.sweep != 0;
  }
  return false;
}

bool finite(const std::vector<Edge>& edges) {
  for (const Edge& e : edges)
    if (!qv::finite(e.a) || !qv::finite(e.b) || !qv::finite(e.centre) || !finite(e.radius) || !finite(e.start) ||
        !finite(e.sweep))
      return false;
  return true;
}

double turn(const Edge& e) { return TWO_PI * e.radius; }

double span(const Edge& e) {
  switch (e.kind) {
    case EDGE_SEGMENT: return exact::length(exact::vec(e.b) - exact::vec(e.a));
    // Capped at one turn, so span never exceeds turn and resolve sees no negative remainder.
    case EDGE_ARC: return e.radius * std::fmin(std::abs(e.sweep), 360.0) / DEGREES_PER_RADIAN;
    default: return turn(e);
  }
}

double along(const Edge& e, Vec p) { return along_from(e, p - reference(e)); }

double along_from(const Edge& e, Vec r) {
  if (!is_round(e)) {
    const Vec d = exact::vec(e.b) - exact::vec(e.a);
    return exact::dot(r, d) / exact::length(d);
  }
  // Multiplying by the direction makes the angle grow the way the edge runs: on a clockwise arc
  // from 0 degrees, a point at 270 has atan2 -π/2, which becomes a quarter turn.
  double angle = std::fmod(direction(e) * (std::atan2(r.y, r.x) - start_radians(e)), TWO_PI);
  if (angle < 0) angle += TWO_PI;
  // A tiny negative angle plus TWO_PI can round to a full turn; the cap keeps the result below
  // turn.
  return std::fmin(angle * e.radius, std::nextafter(turn(e), 0));
}

bool holds(const Edge& e, Vec p, double tol) {
  if (e.kind == EDGE_CIRCLE) return true;
  const double s = along(e, p);
  if (e.kind == EDGE_SEGMENT) return s >= -tol && s <= span(e) + tol;
  // A point just before the start wraps round to almost a full turn, hence the second test.
  return s <= span(e) + tol || s >= turn(e) - tol;
}

double resolve(const Edge& e, double s) {
  if (e.kind != EDGE_ARC || s <= span(e)) return s;
  // With a turn of 360 and a span of 90, s = 350 is 260 past the end but 10 before the start,
  // giving -10; s = 100 stays 100.
  return s - span(e) <= turn(e) - s ? s : s - turn(e);
}

double nearest_along(const Edge& e, Vec p) {
  const double s = along(e, p);
  // resolve comes first so that a point just before the start clamps to 0, not to the far end.
  return e.kind == EDGE_CIRCLE ? s : std::clamp(resolve(e, s), 0.0, span(e));
}

Vec at(const Edge& e, double s) {
  if (!is_round(e)) {
    const Vec a = exact::vec(e.a), d = exact::vec(e.b) - a;
    return a + (s / exact::length(d)) * d;
  }
  const double angle = start_radians(e) + direction(e) * s / e.radius;
  return exact::vec(e.centre) + e.radius * Vec{std::cos(angle), std::sin(angle)};
}

Vec heading(const Edge& e, double s) {
  if (!is_round(e)) {
    const Vec d = exact::vec(e.b) - exact::vec(e.a);
    return (1 / exact::length(d)) * d;
  }
  const double angle = start_radians(e) + direction(e) * s / e.radius;
  return double(direction(e)) * Vec{-std::sin(angle), std::cos(angle)};
}

Edge piece(const Edge& e, double s0, double s1) {
  if (!is_round(e)) return segment_edge(exact::to_point(at(e, s0)), exact::to_point(at(e, s1)));
  const double from = (e.kind == EDGE_ARC ? e.start : 0) + direction(e) * s0 / e.radius * DEGREES_PER_RADIAN;
  // The sweep takes its sign from the edge, so a clockwise arc gives clockwise pieces; a piece of
  // a circle becomes an arc.
  return arc_edge(e.centre, e.radius, tidy(from), direction(e) * (s1 - s0) / e.radius * DEGREES_PER_RADIAN);
}

Carrier carrier(const Edge& e) {
  if (is_round(e)) return {false, exact::vec(e.centre), {}, e.radius};
  return {true, exact::vec(e.a), heading(e, 0), 0};
}

double level(const Carrier& c, Vec p) {
  return c.line ? exact::cross(c.unit, p - c.origin) : exact::length(p - c.origin) - c.radius;
}

Carrier moved(const Carrier& c, double d) {
  if (c.line) return {true, c.origin + d * exact::perp(c.unit), c.unit, 0};
  return {false, c.origin, {}, c.radius + d};
}

Vec foot(const Carrier& c, Vec p) {
  if (c.line) return c.origin + exact::dot(p - c.origin, c.unit) * c.unit;
  const Vec r = p - c.origin;
  const double n = exact::length(r);
  // The centre is equally far from the whole circle, so the point at angle 0 stands for it and the
  // division by zero is avoided.
  return n == 0 ? c.origin + Vec{c.radius, 0} : c.origin + (c.radius / n) * r;
}

namespace {

// The points base ± h·across for h² = q; one point where they touch: the gap between them no
// more than tol outside, and where they cut (a negative gap), only by the rounding of
// coordinates of this magnitude.
std::vector<Vec> chord(Vec base, Vec across, double q, double gap, double tol, double magnitude) {
  if (gap > tol) return {};
  // A gap within tol can leave q negative; returning the base here also keeps sqrt off negative
  // values.
  if (q <= 0 || -gap <= exact::ROUNDING * magnitude) return {base};
  const double h = std::sqrt(q);
  return {base - h * across, base + h * across};
}

}  // namespace

std::vector<Vec> meet(const Carrier& c1, const Carrier& c2, double tol, double magnitude) {
  // The caller's magnitude can only raise this, which matters when the carriers were shifted near
  // the origin and their own coordinates no longer show the rounding they carry.
  magnitude = std::fmax(magnitude, std::fmax(std::fmax(magnitude_of(c1.origin), c1.radius),
                                             std::fmax(magnitude_of(c2.origin), c2.radius)));
  if (c1.line && c2.line) {
    const double den = exact::cross(c1.unit, c2.unit);
    if (std::abs(den) <= RELATIVE_TOLERANCE) return {};  // parallel, or too nearly to tell
    return {c1.origin + (exact::cross(c2.origin - c1.origin, c2.unit) / den) * c1.unit};
  }
  if (c1.line != c2.line) {
    const Carrier& l = c1.line ? c1 : c2;
    const Carrier& c = c1.line ? c2 : c1;
    const double h = exact::cross(l.unit, c.origin - l.origin);
    const Vec base = l.origin + exact::dot(c.origin - l.origin, l.unit) * l.unit;
    return chord(base, l.unit, c.radius * c.radius - h * h, std::abs(h) - c.radius, tol, magnitude);
  }
  const Vec d = c2.origin - c1.origin;
  const double n = exact::length(d);
  if (n <= tol) return {};  // concentric
  const Vec e = (1 / n) * d;
  // Signed distance from the first centre to the common chord. Radii 5 and 5 with centres 6 apart
  // give a = 3, q = 16 and points 4 either side.
  const double a = (n * n + c1.radius * c1.radius - c2.radius * c2.radius) / (2 * n);
  // The same gap test rejects a circle inside another: radii 1 and 5 with centres 1 apart give a =
  // -11.5, a gap of 10.5.
  return chord(c1.origin + a * e, exact::perp(e), c1.radius * c1.radius - a * a, std::abs(a) - c1.radius, tol,
               magnitude);
}

}  // namespace sextan::edges
