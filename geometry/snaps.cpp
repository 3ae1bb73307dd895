// Object snaps: the ends, middles, centres, quadrants, feet and tangent points of edges, where
// they meet, and which of them a cursor takes.
#include "qv/sextan_snap.hpp"

#include <cmath>

#include "geometry/edges.hpp"

namespace sextan {

using exact::Vec;

namespace {

Vec on_circle(const Edge& e, double degrees) {
  const qv::CosSin t = qv::cos_sin_of_degrees(degrees, 1 / edges::DEGREES_PER_RADIAN);
  return exact::vec(e.centre) + e.radius * Vec{t.cos, t.sin};
}

// The ends of the edges, exactly as given, stand for meetings that round to within tol of
// them: a corner snaps to the corner.
Vec end_or(const Edge& a, const Edge& b, Vec p, double tol) {
  for (const Edge* e : {&a, &b}) {
    if (e->kind != EDGE_SEGMENT) continue;
    for (const Point& end : {e->a, e->b})
      if (exact::length(p - exact::vec(end)) <= tol) return exact::vec(end);
  }
  return p;
}

}  // namespace

std::vector<SnapPoint> edge_snap_points(const Edge& e, SnapSet kinds, const Point& cursor, const Point* from) {
  std::vector<SnapPoint> out;
  if (!edges::usable(e) || !qv::finite(cursor)) return out;
  const double tol = edges::tolerance_of(e);
  const auto add = [&](SnapKind kind, Vec p) {
    if (kinds & snap_set_of(kind)) out.push_back({kind, exact::to_point(p)});
  };
  const auto add_on_edge = [&](SnapKind kind, Vec p) {
    if (edges::holds(e, p, tol)) add(kind, p);
  };
  if (e.kind == EDGE_SEGMENT) {
    add(SNAP_ENDPOINT, exact::vec(e.a));
    add(SNAP_ENDPOINT, exact::vec(e.b));
    add(SNAP_MIDPOINT, 0.5 * (exact::vec(e.a) + exact::vec(e.b)));
  } else {
    if (e.kind == EDGE_ARC) {
      add(SNAP_ENDPOINT, on_circle(e, e.start));
      add(SNAP_ENDPOINT, on_circle(e, e.start + e.sweep));
      add(SNAP_MIDPOINT, on_circle(e, e.start + e.sweep / 2));
    }
    add(SNAP_CENTRE, exact::vec(e.centre));
    for (int quarter = 0; quarter < 4; ++quarter) add_on_edge(SNAP_QUADRANT, on_circle(e, 90.0 * quarter));
  }
  add(SNAP_NEAREST, edges::at(e, edges::nearest_along(e, exact::vec(cursor))));
  if (!from || !qv::finite(*from)) return out;
  const Vec f = exact::vec(*from);
  const edges::Carrier c = edges::carrier(e);
  if (c.line) {
    add_on_edge(SNAP_PERPENDICULAR, edges::foot(c, f));
    return out;
  }
  const double d = exact::length(f - c.origin);
  if (!(d > tol)) return out;  // from the centre every diameter is perpendicular
  const Vec u = (1 / d) * (f - c.origin);
  add_on_edge(SNAP_PERPENDICULAR, c.origin + c.radius * u);
  add_on_edge(SNAP_PERPENDICULAR, c.origin - c.radius * u);
  if (!(d > c.radius + tol)) return out;
  // The tangent points lie on the chord of contact, r * r / d from the centre towards `from`.
  const Vec base = c.origin + (c.radius * c.radius / d) * u;
  const Vec across = (c.radius * std::sqrt((d - c.radius) * (d + c.radius)) / d) * exact::perp(u);
  add_on_edge(SNAP_TANGENT, base + across);
  add_on_edge(SNAP_TANGENT, base - across);
  return out;
}

std::vector<Point> edge_meetings(const Edge& a, const Edge& b) {
  std::vector<Point> out;
  if (!edges::usable(a) || !edges::usable(b)) return out;
  const double tol = std::fmax(edges::tolerance_of(a), edges::tolerance_of(b));
  for (const Vec p : edges::meet(edges::carrier(a), edges::carrier(b), tol))
    if (edges::holds(a, p, tol) && edges::holds(b, p, tol)) out.push_back(exact::to_point(end_or(a, b, p, tol)));
  return out;
}

// A share of the reach, far below a pixel and far above rounding.
constexpr double SAME_SPOT = 1e-6;

bool find_snap(const std::vector<Edge>& edges, const std::vector<Point>& points, const Point& cursor, double reach,
               SnapSet kinds, const Point* from, SnapPoint& out) {
  if (!qv::finite(cursor) || !(reach >= 0)) return false;
  const Vec at = exact::vec(cursor);
  bool found = false;
  double best = INFINITY;
  const auto consider = [&](const SnapPoint& s) {
    const double d = exact::length(exact::vec(s.point) - at);
    if (!(d <= reach)) return;
    // Any feature point within reach wins over the nearest point of an edge.
    const bool nearest = s.kind == SNAP_NEAREST, had_nearest = found && out.kind == SNAP_NEAREST;
    // Two points closer than rounding are one spot: there the earlier kind wins, so that an
    // end is not taken as the foot computed onto it from the end itself.
    const bool same_spot = found && exact::length(exact::vec(s.point) - exact::vec(out.point)) <= reach * SAME_SPOT;
    const bool better =
        !found || (had_nearest && !nearest) || (nearest == had_nearest && (same_spot ? s.kind < out.kind : d < best));
    if (!better) return;
    out = s;
    best = d;
    found = true;
  };
  if (kinds & snap_set_of(SNAP_ENDPOINT))
    for (const Point& p : points) consider({SNAP_ENDPOINT, p});
  // Two edges meet within reach only where both pass within reach.
  std::vector<const Edge*> passing;
  for (const Edge& e : edges) {
    for (const SnapPoint& s : edge_snap_points(e, kinds | snap_set_of(SNAP_NEAREST), cursor, from)) {
      if (s.kind != SNAP_NEAREST || (kinds & snap_set_of(SNAP_NEAREST))) consider(s);
      if (s.kind == SNAP_NEAREST && exact::length(exact::vec(s.point) - at) <= reach) passing.push_back(&e);
    }
  }
  if (kinds & snap_set_of(SNAP_INTERSECTION))
    for (size_t i = 0; i < passing.size(); ++i)
      for (size_t j = i + 1; j < passing.size(); ++j)
        for (const Point& p : edge_meetings(*passing[i], *passing[j])) consider({SNAP_INTERSECTION, p});
  return found;
}

}  // namespace sextan
