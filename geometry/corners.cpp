// Fillets and chamfers: the arc or segment that joins two edges at a corner, and the edges cut
// or carried to it.
#include <cmath>
#include <limits>

#include "geometry/edges.hpp"

namespace sextan {

using edges::Carrier;
using exact::Vec;

namespace {

// The edge cut or carried to distance s along it, keeping the part after s or the part before;
// a circle stays whole. False when nothing of it would be left.
bool cut_to(const Edge& e, double s, bool keep_after, double tol, Edge& out) {
  if (e.kind == EDGE_CIRCLE) {
    out = e;
    return true;
  }
  const double end = edges::span(e);
  if (keep_after ? end - s <= tol : s <= tol) return false;
  out = keep_after ? edges::piece(e, s, end) : edges::piece(e, 0, s);
  return true;
}

// Whether the part of e after distance s holds the pick; the longer part on a tie.
bool pick_after(const Edge& e, double s, Vec pick) {
  const double p = edges::nearest_along(e, pick);
  return p != s ? p > s : edges::span(e) - s > s;
}

// Of a point r from the edge's reference.
double along_resolved(const Edge& e, Vec r) { return edges::resolve(e, edges::along_from(e, r)); }

bool parallel_lines(const Carrier& c1, const Carrier& c2) {
  return c1.line && c2.line && std::abs(exact::cross(c1.unit, c2.unit)) <= edges::RELATIVE_TOLERANCE;
}

EditStatus give(Corner& out, const Corner& made) {
  if (!edges::finite({made.join, made.first, made.second})) return EditStatus::INVALID;
  out = made;
  return EditStatus::OK;
}

double degrees(double radians) { return radians * edges::DEGREES_PER_RADIAN; }

bool usable_picks(const Point& pick1, const Point& pick2) { return qv::finite(pick1) && qv::finite(pick2); }

}  // namespace

EditStatus fillet_edges(const Edge& first, const Point& pick1, const Edge& second, const Point& pick2, double r,
                        Corner& out) {
  if (!edges::usable(first) || !edges::usable(second) || !usable_picks(pick1, pick2) || !(std::isfinite(r) && r >= 0))
    return EditStatus::INVALID;
  // About a point of the figure: far from the origin, the lines and circles moved across, whose
  // meeting is the arc's centre, then hold no rounding of the coordinates.
  const Vec origin = edges::reference(first);
  const Carrier c1 = edges::about(edges::carrier(first), origin), c2 = edges::about(edges::carrier(second), origin);
  if (parallel_lines(c1, c2)) return EditStatus::PARALLEL;
  const double extent = std::fmax(r, std::fmax(edges::extent_of(first), edges::extent_of(second)));
  const double magnitude = std::fmax(edges::magnitude_of(first), edges::magnitude_of(second));
  const double tol = edges::tolerance(extent, magnitude);
  const Vec q1 = exact::vec(pick1) - origin, q2 = exact::vec(pick2) - origin;

  // The arc's centre lies at r from each edge's line or circle, on the side of it that holds
  // the pick on the other edge.
  const Carrier m1 = edges::moved(c1, edges::level(c1, q2) < 0 ? -r : r);
  const Carrier m2 = edges::moved(c2, edges::level(c2, q1) < 0 ? -r : r);
  const bool left_something = (m1.line || m1.radius > tol) && (m2.line || m2.radius > tol);
  const std::vector<Vec> centres = left_something ? edges::meet(m1, m2, tol, magnitude) : std::vector<Vec>{};
  if (centres.empty())
    return edges::meet(c1, c2, tol, magnitude).empty() ? EditStatus::NO_SOLUTION : EditStatus::TOO_LARGE;
  Vec o, t1, t2;
  double best = std::numeric_limits<double>::infinity();
  for (const Vec c : centres) {
    const Vec f1 = edges::foot(c1, c), f2 = edges::foot(c2, c);
    const double miss = exact::length(f1 - q1) + exact::length(f2 - q2);
    if (miss < best) best = miss, o = c, t1 = f1, t2 = f2;
  }

  const double s1 = along_resolved(first, t1), s2 = along_resolved(second, t2 + (origin - edges::reference(second)));
  // The shorter way round from t1 to t2; each edge keeps the part that runs on from the arc.
  const double a1 = std::atan2(t1.y - o.y, t1.x - o.x), a2 = std::atan2(t2.y - o.y, t2.x - o.x);
  const double sweep = std::remainder(a2 - a1, 2 * std::numbers::pi);
  bool after1, after2;
  if (r * std::abs(sweep) > tol) {
    const double turning = sweep > 0 ? 1 : -1;
    const Vec leaving = turning * exact::perp(t1 - o), arriving = turning * exact::perp(t2 - o);
    after1 = exact::dot(edges::heading(first, s1), leaving) < 0;
    after2 = exact::dot(edges::heading(second, s2), arriving) > 0;
  } else {  // a closed corner, or edges that touch where the arc would be
    after1 = pick_after(first, s1, exact::vec(pick1));
    after2 = pick_after(second, s2, exact::vec(pick2));
  }
  Corner made;
  if (!cut_to(first, s1, after1, tol, made.first) || !cut_to(second, s2, after2, tol, made.second))
    return EditStatus::TOO_LARGE;
  const double from = sweep >= 0 ? a1 : a2;
  made.join = arc_edge(exact::to_point(o + origin), r, std::fmod(degrees(from) + 360, 360.0), degrees(std::abs(sweep)));
  made.at_first = exact::to_point(t1 + origin);
  made.at_second = exact::to_point(t2 + origin);
  return give(out, made);
}

EditStatus chamfer_edges(const Edge& first, const Point& pick1, const Edge& second, const Point& pick2, double d1,
                         double d2, Corner& out) {
  if (first.kind != EDGE_SEGMENT || second.kind != EDGE_SEGMENT || !edges::usable(first) || !edges::usable(second) ||
      !usable_picks(pick1, pick2) || !(std::isfinite(d1) && d1 >= 0) || !(std::isfinite(d2) && d2 >= 0))
    return EditStatus::INVALID;
  const Carrier c1 = edges::carrier(first), c2 = edges::carrier(second);
  if (parallel_lines(c1, c2)) return EditStatus::PARALLEL;
  const double extent = std::fmax(std::fmax(edges::extent_of(first), edges::extent_of(second)), std::fmax(d1, d2));
  const double tol = edges::tolerance(extent, std::fmax(edges::magnitude_of(first), edges::magnitude_of(second)));
  const Vec vertex = edges::meet(c1, c2, tol).front();

  Corner made;
  // Each segment keeps the side of the vertex that holds its pick, cut d from the vertex.
  auto cut = [&](const Edge& e, const Point& pick, double d, Point& at, Edge& kept) {
    const double s = edges::along(e, vertex);
    const bool after = pick_after(e, s, exact::vec(pick));
    const double cut_at = after ? s + d : s - d;
    at = exact::to_point(edges::at(e, cut_at));
    return cut_to(e, cut_at, after, tol, kept);
  };
  if (!cut(first, pick1, d1, made.at_first, made.first) || !cut(second, pick2, d2, made.at_second, made.second))
    return EditStatus::TOO_LARGE;
  made.join = segment_edge(made.at_first, made.at_second);
  return give(out, made);
}

}  // namespace sextan
