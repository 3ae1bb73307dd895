// Trim, extend and break: where other edges cross an edge, and the pieces of it that stay.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "geometry/edges.hpp"

namespace sextan {

using exact::Vec;

namespace {

// Whether p, on o's line or circle, lies on o itself.
bool holds(const Edge& o, Vec p, double tol) {
  if (o.kind == EDGE_CIRCLE) return true;
  const double s = edges::along(o, p);
  if (o.kind == EDGE_SEGMENT) return s >= -tol && s <= edges::span(o) + tol;
  return s <= edges::span(o) + tol || s >= edges::turn(o) - tol;
}

double tolerance_of(const Edge& e) { return edges::tolerance(edges::size_of(e)); }

EditStatus give(std::vector<Edge>& out, std::vector<Edge> pieces) {
  if (!edges::finite(pieces)) return EditStatus::INVALID;
  out = std::move(pieces);
  return EditStatus::OK;
}

}  // namespace

std::vector<double> edge_crossings(const Edge& e, const std::vector<Edge>& others) {
  if (!edges::usable(e)) return {};
  const edges::Carrier c = edges::carrier(e);
  const double tol = tolerance_of(e);
  std::vector<double> found;
  for (const Edge& o : others) {
    if (!edges::usable(o)) continue;
    const double pair_tol = std::fmax(tol, tolerance_of(o));
    for (const Vec p : edges::meet(c, edges::carrier(o), pair_tol)) {
      if (!holds(o, p, pair_tol)) continue;
      const double s = edges::along(e, p);
      if (!std::isfinite(s)) continue;  // beyond the range of doubles: no place along e
      // Round the far end of a turn to its start, which is the same point.
      found.push_back(edges::is_round(e) && s >= edges::turn(e) - tol ? 0 : s);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(
      std::unique(found.begin(), found.end(), [tol](double x, double y) { return y - x <= tol; }),
      found.end());
  return found;
}

Point edge_point(const Edge& e, double s) {
  if (!edges::usable(e)) return exact::to_point({std::nan(""), std::nan("")});
  return exact::to_point(edges::at(e, s));
}

EditStatus trim_edge(const Edge& e, const std::vector<Edge>& cutters, const Point& pick,
                     std::vector<Edge>& kept) {
  if (!edges::usable(e) || !qv::finite(pick)) return EditStatus::INVALID;
  const std::vector<double> cuts = edge_crossings(e, cutters);
  const double tol = tolerance_of(e), end = edges::span(e);
  const double s = edges::nearest_along(e, exact::vec(pick));
  if (e.kind == EDGE_CIRCLE) {
    if (cuts.size() < 2) return EditStatus::NOTHING_THERE;
    // The piece around the pick runs from the cut before it to the cut after it, round the
    // turn where it must; what stays runs on from there back to the first.
    const auto after = std::upper_bound(cuts.begin(), cuts.end(), s);
    const double to = after == cuts.end() ? cuts.front() : *after;
    const double from = after == cuts.begin() ? cuts.back() : *(after - 1);
    return give(kept, {edges::piece(e, to, from > to ? from : from + edges::turn(e))});
  }
  double before = -1, after = -1;
  for (const double cut : cuts) {
    if (cut <= tol || cut >= end - tol) continue;  // at an end: nothing to cut off there
    if (cut <= s)
      before = cut;
    else if (after < 0)
      after = cut;
  }
  if (before < 0 && after < 0) return EditStatus::NOTHING_THERE;
  std::vector<Edge> pieces;
  if (before >= 0) pieces.push_back(edges::piece(e, 0, before));
  if (after >= 0) pieces.push_back(edges::piece(e, after, end));
  return give(kept, pieces);
}

EditStatus extend_edge(const Edge& e, const std::vector<Edge>& boundaries, const Point& pick,
                       Edge& out) {
  if (!edges::usable(e) || e.kind == EDGE_CIRCLE || !qv::finite(pick)) return EditStatus::INVALID;
  const double tol = tolerance_of(e), end = edges::span(e);
  const Vec p = exact::vec(pick);
  const bool at_end = exact::length(p - edges::at(e, end)) < exact::length(p - edges::at(e, 0));
  // How far beyond that end each crossing lies; an arc reaches round its circle.
  double reach = std::numeric_limits<double>::infinity();
  for (const double s : edge_crossings(e, boundaries)) {
    const double beyond = at_end ? s - end : e.kind == EDGE_ARC ? edges::turn(e) - s : -s;
    const bool on_arc = e.kind == EDGE_ARC && s <= end + tol;
    if (beyond > tol && !on_arc) reach = std::fmin(reach, beyond);
  }
  if (!std::isfinite(reach)) return EditStatus::NOTHING_THERE;
  std::vector<Edge> extended{at_end ? edges::piece(e, 0, end + reach)
                                    : edges::piece(e, -reach, end)};
  if (!edges::finite(extended)) return EditStatus::INVALID;
  out = extended.front();
  return EditStatus::OK;
}

EditStatus break_edge(const Edge& e, const Point& p1, const Point& p2, std::vector<Edge>& left) {
  if (!edges::usable(e) || !qv::finite(p1) || !qv::finite(p2)) return EditStatus::INVALID;
  const double tol = tolerance_of(e), end = edges::span(e);
  double s1 = edges::nearest_along(e, exact::vec(p1)), s2 = edges::nearest_along(e, exact::vec(p2));
  if (e.kind == EDGE_CIRCLE) {
    const double gap = std::abs(s2 - s1);
    if (gap <= tol || gap >= end - tol) return EditStatus::INVALID;
    return give(left, {edges::piece(e, s2, s1 > s2 ? s1 : s1 + end)});
  }
  if (s1 > s2) std::swap(s1, s2);
  if (s2 <= tol || s1 >= end - tol) return EditStatus::NOTHING_THERE;  // both off one end
  std::vector<Edge> pieces;
  if (s1 > tol) pieces.push_back(edges::piece(e, 0, s1));
  if (s2 < end - tol) pieces.push_back(edges::piece(e, s2, end));
  return give(left, pieces);
}

}  // namespace sextan
