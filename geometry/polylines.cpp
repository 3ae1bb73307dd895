// Trim and break of polylines and polygons: the chain of their segments taken as one run,
// measured along from the first point.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/edges.hpp"
#include "geometry/runs.hpp"

namespace sextan {

using exact::Vec;

namespace {

// The chain as chain_of builds it. along holds one entry more than there are segments, starting at
// 0, so segments() and length() hold only once chain_of has filled it.
struct Chain {
  std::vector<Vec> points;  // distinct; a closed chain does not repeat its first
  bool closed = false;
  std::vector<double> along;  // the distance to each point, and closed, back to the first
  double tol = 0;

  size_t segments() const { return along.size() - 1; }
  Vec start_of(size_t i) const { return points[i]; }
  // The index wraps, so the last segment of a closed chain ends at the first point.
  Vec end_of(size_t i) const { return points[(i + 1) % points.size()]; }
  double length() const { return along.back(); }
  Edge segment(size_t i) const { return segment_edge(exact::to_point(start_of(i)), exact::to_point(end_of(i))); }
};

bool chain_of(const std::vector<Point>& points, bool closed, Chain& c) {
  c.closed = closed;
  c.tol = edges::tolerance(edges::extent_of(points), edges::magnitude_of(points));
  if (!edges::distinct_points(points, closed, c.tol, c.points)) return false;
  c.along = {0};
  // Three points give two segments when open and three when closed, the third running back to the
  // first point.
  for (size_t i = 0; i + 1 < c.points.size() + (closed ? 1 : 0); ++i)
    c.along.push_back(c.along.back() + exact::length(c.end_of(i) - c.start_of(i)));
  // The distances can add up beyond the range of doubles even where every point is finite.
  return std::isfinite(c.length());
}

double nearest_along(const Chain& c, Vec q) {
  double best = std::numeric_limits<double>::infinity(), at = 0;
  for (size_t i = 0; i < c.segments(); ++i) {
    const Edge seg = c.segment(i);
    const double s = edges::nearest_along(seg, q);
    const double d = exact::length(q - edges::at(seg, s));
    // On an exact tie the earlier segment wins.
    if (d < best) best = d, at = c.along[i] + s;
  }
  return at;
}

// Where the cutters cross the chain itself, each crossing once.
std::vector<double> crossings(const Chain& c, const std::vector<Edge>& cutters) {
  std::vector<double> found;
  for (size_t i = 0; i < c.segments(); ++i) {
    const double length = c.along[i + 1] - c.along[i];
    for (const double s : edge_crossings(c.segment(i), cutters)) {
      // A crossing may lie on the segment's line or circle beyond its ends; those are dropped, and
      // the clamp pulls in ones only within tol outside.
      if (s < -c.tol || s > length + c.tol) continue;
      const double at = c.along[i] + std::clamp(s, 0.0, length);
      // The end of a closed chain is its start. On a square of side 10, a cut through the first
      // corner is found at 0 and at 40; both become 0 and merge below.
      found.push_back(c.closed && at >= c.length() - c.tol ? 0 : at);
    }
  }
  std::sort(found.begin(), found.end());
  const double tol = c.tol;
  found.erase(std::unique(found.begin(), found.end(), [tol](double x, double y) { return y - x <= tol; }), found.end());
  return found;
}

// s must not be negative, and at most one lap beyond the length on a closed chain.
Vec at(const Chain& c, double s) {
  if (c.closed && s > c.length()) s -= c.length();
  // With along {0, 10, 20}, s = 10 picks segment 1 at its start; s = 20 would run past the last
  // segment, and the min holds it to segment 1.
  const size_t i =
      std::min<size_t>(std::upper_bound(c.along.begin(), c.along.end(), s) - c.along.begin(), c.segments()) - 1;
  const double length = c.along[i + 1] - c.along[i];
  return c.start_of(i) + (length > 0 ? (s - c.along[i]) / length : 0) * (c.end_of(i) - c.start_of(i));
}

// The polyline from s0 to s1 along the chain, round past its start where s1 passes its length.
std::vector<Point> piece(const Chain& c, const runs::Span& span) {
  std::vector<Point> out{exact::to_point(at(c, span.from))};
  // The second lap picks up corners of a span that passes the start: on that square, 35 to 55
  // takes the corners at 40 and 50.
  for (int lap = 0; lap < (c.closed ? 2 : 1); ++lap)
    for (size_t k = 1; k < c.along.size(); ++k) {
      const double s = c.along[k] + lap * c.length();
      // Corners within tol of either end are left out, as the end points already stand for them.
      if (s > span.from + c.tol && s < span.to - c.tol) out.push_back(exact::to_point(c.end_of(k - 1)));
    }
  out.push_back(exact::to_point(at(c, span.to)));
  return out;
}

// The pieces are built aside, so out stays as it was unless every point is finite.
EditStatus give(std::vector<std::vector<Point>>& out, const Chain& c, const std::vector<runs::Span>& spans) {
  std::vector<std::vector<Point>> pieces;
  for (const runs::Span& span : spans) pieces.push_back(piece(c, span));
  for (const std::vector<Point>& p : pieces)
    for (const Point& q : p)
      if (!qv::finite(q)) return EditStatus::INVALID;
  out = std::move(pieces);
  return EditStatus::OK;
}

}  // namespace

EditStatus trim_polyline(const std::vector<Point>& points, bool closed, const std::vector<Edge>& cutters,
                         const Point& pick, std::vector<std::vector<Point>>& kept) {
  Chain c;
  if (!chain_of(points, closed, c) || !qv::finite(pick)) return EditStatus::INVALID;
  std::vector<runs::Span> spans;
  // On an open chain of length 20 with cuts at 5 and 15, a pick at 10 keeps 0 to 5 and 15 to 20.
  const EditStatus status =
      runs::trim(crossings(c, cutters), nearest_along(c, exact::vec(pick)), c.length(), closed, c.tol, spans);
  return status == EditStatus::OK ? give(kept, c, spans) : status;
}

EditStatus break_polyline(const std::vector<Point>& points, bool closed, const Point& p1, const Point& p2,
                          std::vector<std::vector<Point>>& left) {
  Chain c;
  if (!chain_of(points, closed, c) || !qv::finite(p1) || !qv::finite(p2)) return EditStatus::INVALID;
  std::vector<runs::Span> spans;
  // The order of p1 and p2 matters when closed: with length 40, breaking from 5 to 15 leaves 15 to
  // 45, but from 15 to 5 leaves 5 to 15.
  const EditStatus status = runs::cut_out(nearest_along(c, exact::vec(p1)), nearest_along(c, exact::vec(p2)),
                                          c.length(), closed, c.tol, spans);
  return status == EditStatus::OK ? give(left, c, spans) : status;
}

}  // namespace sextan
