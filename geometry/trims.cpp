// Trim, extend and break: where other edges cross an edge, and the pieces of it that stay.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "geometry/edges.hpp"
#include "geometry/runs.hpp"

namespace sextan {

using exact::Vec;

namespace {

// The pieces of e along the spans, unless a number of them is beyond the range of doubles.
EditStatus give(std::vector<Edge>& out, const Edge& e, const std::vector<runs::Span>& spans) {
  std::vector<Edge> pieces;
  for (const runs::Span& span : spans) pieces.push_back(edges::piece(e, span.from, span.to));
  if (!edges::finite(pieces)) return EditStatus::INVALID;
  out = std::move(pieces);
  return EditStatus::OK;
}

}  // namespace

std::vector<double> edge_crossings(const Edge& e, const std::vector<Edge>& others) {
  if (!edges::usable(e)) return {};
  // About e's own reference: far from the origin the crossings keep the precision of e's size.
  const Vec origin = edges::reference(e);
  const edges::Carrier c = edges::about(edges::carrier(e), origin);
  const double tol = edges::tolerance_of(e);
  std::vector<double> found;
  for (const Edge& o : others) {
    if (!edges::usable(o)) continue;
    const double pair_tol = std::fmax(tol, edges::tolerance_of(o));
    const double magnitude = std::fmax(edges::magnitude_of(e), edges::magnitude_of(o));
    for (const Vec p : edges::meet(c, edges::about(edges::carrier(o), origin), pair_tol, magnitude)) {
      if (!edges::holds(o, p + origin, pair_tol)) continue;
      const double s = edges::along_from(e, p);
      if (!std::isfinite(s)) continue;  // beyond the range of doubles: no place along e
      // Round the far end of a turn to its start, which is the same point.
      found.push_back(edges::is_round(e) && s >= edges::turn(e) - tol ? 0 : s);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end(), [tol](double x, double y) { return y - x <= tol; }), found.end());
  return found;
}

Point edge_point(const Edge& e, double s) {
  if (!edges::usable(e)) return exact::to_point({std::nan(""), std::nan("")});
  return exact::to_point(edges::at(e, s));
}

EditStatus trim_edge(const Edge& e, const std::vector<Edge>& cutters, const Point& pick, std::vector<Edge>& kept) {
  if (!edges::usable(e) || !qv::finite(pick)) return EditStatus::INVALID;
  std::vector<runs::Span> spans;
  const EditStatus status = runs::trim(edge_crossings(e, cutters), edges::nearest_along(e, exact::vec(pick)),
                                       edges::span(e), e.kind == EDGE_CIRCLE, edges::tolerance_of(e), spans);
  return status == EditStatus::OK ? give(kept, e, spans) : status;
}

EditStatus extend_edge(const Edge& e, const std::vector<Edge>& boundaries, const Point& pick, Edge& out) {
  if (!edges::usable(e) || e.kind == EDGE_CIRCLE || !qv::finite(pick)) return EditStatus::INVALID;
  const double tol = edges::tolerance_of(e), end = edges::span(e);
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
  std::vector<Edge> extended{at_end ? edges::piece(e, 0, end + reach) : edges::piece(e, -reach, end)};
  if (!edges::finite(extended)) return EditStatus::INVALID;
  out = extended.front();
  return EditStatus::OK;
}

EditStatus break_edge(const Edge& e, const Point& p1, const Point& p2, std::vector<Edge>& left) {
  if (!edges::usable(e) || !qv::finite(p1) || !qv::finite(p2)) return EditStatus::INVALID;
  std::vector<runs::Span> spans;
  const EditStatus status =
      runs::cut_out(edges::nearest_along(e, exact::vec(p1)), edges::nearest_along(e, exact::vec(p2)), edges::span(e),
                    e.kind == EDGE_CIRCLE, edges::tolerance_of(e), spans);
  return status == EditStatus::OK ? give(left, e, spans) : status;
}

}  // namespace sextan
