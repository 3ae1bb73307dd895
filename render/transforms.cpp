// Affine transforms of placements: composing, inverting, reading back scale and angle, and
// carrying points and whole element bodies through them.
#include <cmath>
#include <vector>

#include "render/render.hpp"
#include "store/element_kind.hpp"

namespace pictor {

// Points are row vectors: the first two rows of a transform carry x and y, and the m2 row is the
// translation. Composing, inverting and mapping share this layout, so they must change together.
// transform_element sends positions through transform_point, and takes the factor for lengths and
// the turn for angles from decompose_transform.
void copy_transform(Transform& destination, const Transform& source) { destination = source; }

void compose_transform(Transform& destination, const Transform& a, const Transform& b) {
  Transform r{
      a.m00 * b.m00 + a.m01 * b.m10, a.m00 * b.m01 + a.m01 * b.m11,
      a.m10 * b.m00 + a.m11 * b.m10, a.m10 * b.m01 + a.m11 * b.m11,
      a.m20 * b.m00 + a.m21 * b.m10, a.m20 * b.m01 + a.m21 * b.m11,
  };
  // The carried translation is a number of its own before B's translation is added.
  r.m20 += b.m20;
  r.m21 += b.m21;
  destination = r;
}

bool invert_transform(Transform& destination, const Transform& m) {
  const double det = m.m00 * m.m11 - m.m10 * m.m01;
  if (std::fabs(det) <= 0.00001) return false;
  destination = Transform{
      m.m11 / det, -m.m01 / det, -m.m10 / det, m.m00 / det,
      (m.m10 * m.m21 - m.m20 * m.m11) / det, (m.m20 * m.m01 - m.m00 * m.m21) / det,
  };
  return true;
}

void decompose_transform(const Transform& m, double& scale, double& angle) {
  scale = std::hypot(m.m00, m.m01);
  // A placement that collapses the x axis has no direction to read.
  if (scale == 0) {
    angle = 0;
    return;
  }
  angle = std::acos(m.m00 / scale) * DEGREES_PER_RADIAN;
  if (!(m.m01 > 0)) angle = -angle;
}

void transform_point(Point& p, const Transform& m) {
  const double x = p.x;
  const double y = p.y;
  p.x = x * m.m00 + y * m.m10 + m.m20;
  p.y = x * m.m01 + y * m.m11 + m.m21;
}

void map_point(double& x, double& y, const Transform& m) {
  Point p{x, y};
  transform_point(p, m);
  x = p.x;
  y = p.y;
}

// The stored array is never changed: the mapped points go to the renderer's own array.
void map_points(int32_t count, Point*& points, const Transform& m) {
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  if (points != renderer_state().transformed_points.data()) renderer_state().transformed_points.assign(points, points + n);
  for (size_t i = 0; i < n; ++i) transform_point(renderer_state().transformed_points[i], m);
  points = renderer_state().transformed_points.data();
}

void transform_element(ElementBody& body, const Transform& m) {
  const ElementKind* kind = element_kind(body.type);
  if (!kind) return;
  double s = 0;
  double a = 0;
  decompose_transform(m, s, a);
  kind->transform(body, m, s, a);
}

void set_reference_transform(ElementBody& ref, const Point& base, const Point& target, double angle, double scale) {
  normalize_angle(angle);
  const auto [c, n] = cos_sin(angle);
  ref.ref.transform = Transform{scale * c, scale * n, -scale * n, scale * c, target.x - base.x, target.y - base.y};
}

void select_view_transform() {
  const View* v = renderer_state().current_view;
  DrawingState& d = drawing_state();
  d.window_min_x = v->window_min.x;
  d.window_min_y = v->window_min.y;
  d.x_scale = v->x_scale;
  d.y_scale = v->y_scale;
  d.device_x0 = v->device_x0;
  d.device_y0 = v->device_y0;
}

}  // namespace pictor
