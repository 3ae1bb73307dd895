// The parts of a run that stay after trim and break.
#include "geometry/runs.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sextan::runs {

EditStatus trim(const std::vector<double>& cuts, double s, double length, bool closed, double tol,
                std::vector<Span>& kept) {
  if (closed) {
    if (cuts.size() < 2) return EditStatus::NOTHING_THERE;
    // The piece around s runs from the cut before it to the cut after it, round the start
    // where it must; what stays runs on from there back to the first.
    const auto after = std::upper_bound(cuts.begin(), cuts.end(), s);
    const double to = after == cuts.end() ? cuts.front() : *after;
    const double from = after == cuts.begin() ? cuts.back() : *(after - 1);
    kept = {{to, from > to ? from : from + length}};
    return EditStatus::OK;
  }
  double before = -1, after = -1;
  for (const double cut : cuts) {
    if (cut <= tol || cut >= length - tol) continue;  // at an end: nothing to cut off there
    if (cut <= s) before = cut;
    else if (after < 0) after = cut;
  }
  if (before < 0 && after < 0) return EditStatus::NOTHING_THERE;
  kept.clear();
  if (before >= 0) kept.push_back({0, before});
  if (after >= 0) kept.push_back({after, length});
  return EditStatus::OK;
}

EditStatus cut_out(double s1, double s2, double length, bool closed, double tol, std::vector<Span>& left) {
  if (closed) {
    const double gap = std::abs(s2 - s1);
    if (gap <= tol || gap >= length - tol) return EditStatus::INVALID;  // one point: no part
    left = {{s2, s1 > s2 ? s1 : s1 + length}};
    return EditStatus::OK;
  }
  if (s1 > s2) std::swap(s1, s2);
  if (s2 <= tol || s1 >= length - tol) return EditStatus::NOTHING_THERE;  // both off one end
  left.clear();
  if (s1 > tol) left.push_back({0, s1});
  if (s2 < length - tol) left.push_back({s2, length});
  return EditStatus::OK;
}

}  // namespace sextan::runs
