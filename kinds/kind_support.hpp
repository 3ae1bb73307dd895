// What the kinds' descriptors share: the checks of their numbers and fields, and the pieces
// of Pictor they draw, bound and hit-test with.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "input/pick.hpp"
#include "qv/pictor_types.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"
#include "store/element_kind.hpp"

namespace pictor {

inline bool all_finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

inline bool all_finite(int32_t count, const Point* points) {
  return std::all_of(points, points + std::max<int32_t>(count, 0), [](const Point& p) { return qv::finite(p); });
}

inline bool has_nul(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// MARKER_NONE included: a point or a polyline vertex may show no marker.
inline bool valid_marker(int16_t kind) { return kind >= MARKER_PLUS && kind <= MARKER_NONE; }

inline bool always(const ElementBody&) { return true; }

// A kind that is hit along its outline (a rectangle, a curve) rather than by a test of its own.
inline bool hit_by_outline(const ElementBody& body, bool) { return hit_outline(body); }

// Bezier chains and B-splines: control points.
inline bool curve_finite(const ElementBody& b) { return all_finite(b.curve.count, b.curve.points); }
inline Extent curve_extent(const ElementBody& e) {
  Extent x;
  // Both curves stay inside the hull of their control points.
  take_points(x.world, e.curve.count, e.curve.points);
  return finished_extent(x, e);
}
inline void curve_transform(ElementBody& b, const Transform& m, double, double) {
  map_points(b.curve.count, b.curve.points, m);
}

// The kinds, one file each.
extern const ElementKind marker_kind;
extern const ElementKind line_kind;
extern const ElementKind circle_kind;
extern const ElementKind arc_kind;
extern const ElementKind rect_kind;
extern const ElementKind ellipse_kind;
extern const ElementKind arrow_kind;
extern const ElementKind polyline_kind;
extern const ElementKind bezier_kind;
extern const ElementKind bspline_kind;
extern const ElementKind text_kind;
extern const ElementKind ref_kind;

}  // namespace pictor
