// Affine transforms of placements: composing, inverting, reading back scale and angle, and
// carrying points and whole element bodies through them.
#include <cmath>
#include <vector>

#include "render/render.hpp"

namespace pictor {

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

static void map_point(double& x, double& y, const Transform& m) {
  Point p{x, y};
  transform_point(p, m);
  x = p.x;
  y = p.y;
}

// The stored array is never changed: the mapped points go to the renderer's own array.
static void map_points(int16_t count, Point*& points, const Transform& m) {
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  if (points != renderer_state().transformed_points.data()) renderer_state().transformed_points.assign(points, points + n);
  for (size_t i = 0; i < n; ++i) transform_point(renderer_state().transformed_points[i], m);
  points = renderer_state().transformed_points.data();
}

void transform_element(ElementBody& body, const Transform& m) {
  double s = 0;
  double a = 0;
  decompose_transform(m, s, a);
  switch (body.type) {
    case MARKER:
      map_point(body.marker.x, body.marker.y, m);
      break;
    case LINE:
      map_point(body.line.x1, body.line.y1, m);
      map_point(body.line.x2, body.line.y2, m);
      break;
    case CIRCLE:
      map_point(body.circle.x, body.circle.y, m);
      body.circle.radius *= s;
      break;
    case ARC:
      map_point(body.arc.x, body.arc.y, m);
      body.arc.radius *= s;
      body.arc.start_angle += a;
      break;
    case RECT:
      map_point(body.rect.x, body.rect.y, m);
      body.rect.length *= s;
      body.rect.rect_width *= s;
      body.rect.corner_radius *= s;
      body.rect.angle += a;
      break;
    case ELLIPSE:
      map_point(body.ellipse.x, body.ellipse.y, m);
      body.ellipse.x_radius *= s;
      body.ellipse.y_radius *= s;
      body.ellipse.angle += a;
      break;
    case ARROW:
      map_point(body.arrow.x, body.arrow.y, m);
      body.arrow.arrow_height *= s;
      body.arrow.arrow_width *= s;
      body.arrow.angle += a;
      break;
    case POLYLINE:
      map_points(body.polyline.count, body.polyline.points, m);
      break;
    case BEZIER:
    case BSPLINE:
      map_points(body.curve.count, body.curve.points, m);
      break;
    case TEXT:
      map_point(body.text.x, body.text.y, m);
      if (body.text.text_mode == 1) {
        body.text.text_height *= s;
        body.text.text_width *= s;
        body.text.angle += a;
      }
      break;
    default:
      break;
  }
}

void set_reference_transform(ElementBody& ref, const Point& base, const Point& target, double angle, double scale) {
  normalize_angle(angle);
  const double r = angle * RADIANS_PER_DEGREE;
  const double c = std::cos(r);
  const double n = std::sin(r);
  ref.ref.transform = Transform{
      static_cast<double>(scale * c),
      static_cast<double>(scale * n),
      static_cast<double>(-scale * n),
      static_cast<double>(scale * c),
      static_cast<double>(static_cast<double>(target.x) - base.x),
      static_cast<double>(static_cast<double>(target.y) - base.y),
  };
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
