// Rectangles with optional rounded corners, arrow heads and polylines.
#include <cmath>

#include "driver/device.hpp"
#include "render/chords.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

struct Turn {
  double co = 1, si = 0;
  // Turning and moving each round, so a moved rectangle is its corners at the origin plus
  // the centre, exactly.
  Point apply(Point p, const Point& centre) const {
    const Point turned{p.x * co - p.y * si, p.x * si + p.y * co};
    return {centre.x + turned.x, centre.y + turned.y};
  }
};

Point along(const Point& from, double length, double degrees) {
  const qv::CosSin t = cos_sin(degrees);
  return {from.x + length * t.cos, from.y + length * t.sin};
}

}  // namespace

void render_rectangle(const Point& centre, double length, double width, double corner_radius, double angle) {
  double hx = length / 2, hy = width / 2;
  const double rc = corner_radius;
  if (rc != 0) {
    hx = hx - rc;
    hy = hy - rc;
  }
  Turn turn;
  if (angle != 0) {
    normalize_angle(angle);
    const qv::CosSin t = cos_sin(angle);
    turn.co = t.cos;
    turn.si = t.sin;
  }
  auto place = [&](double x, double y) { return turn.apply({x, y}, centre); };
  // Corner points, or the centres of the corner arcs, from the lower right counter-clockwise.
  const Point c0 = place(hx, -hy), c1 = place(hx, hy), c2 = place(-hx, hy), c3 = place(-hx, -hy);
  if (rc == 0) {
    if (angle == 0 && draw_filled_box(c0, c2)) return;
    draw_segment(c0, c1);
    draw_segment(c1, c2);
    draw_segment(c2, c3);
    draw_segment(c3, c0);
    return;
  }
  draw_segment(place(hx + rc, -hy), place(hx + rc, hy));
  render_arc(c1, rc, angle, 90);
  draw_segment(place(hx, hy + rc), place(-hx, hy + rc));
  render_arc(c2, rc, angle + 90, 90);
  draw_segment(place(-hx - rc, hy), place(-hx - rc, -hy));
  render_arc(c3, rc, angle + 180, 90);
  draw_segment(place(-hx, -hy - rc), place(hx, -hy - rc));
  render_arc(c0, rc, angle + 270, 90);
}

void arrow_base(const Point& tip, double height, double width, double angle, Point& left, Point& right) {
  double hw = width / 2;
  normalize_angle(angle);
  const Point base = along(tip, height, angle + 180);
  left = along(base, hw, angle + 90);
  right = along(base, -hw, angle + 90);
}

void render_arrow(const Point& tip, double height, double width, double angle) {
  Point left, right;
  arrow_base(tip, height, width, angle, left, right);
  draw_segment(tip, left);
  draw_segment(left, right);
  draw_segment(right, tip);
}

void render_polyline(int16_t marker, uint8_t closed, int16_t interior, int32_t count, const Point* points) {
  for (int i = 0; i + 1 < count; ++i) draw_segment(points[i], points[i + 1]);
  if (closed != 0 && count > 0) draw_segment(points[count - 1], points[0]);
  // The fill ends before the vertex markers, so they are not taken for outline.
  if (!renderer_state().hit_test && interior != 1) device_end_fill();
  if (marker == MARKER_NONE) return;
  const int16_t style = drawing_state().line_style;
  const int16_t width = drawing_state().line_width;
  device_set_line_style(0);
  device_set_line_width(1);
  for (int i = 0; i < count; ++i) render_marker(marker, points[i]);
  device_set_line_style(style);
  device_set_line_width(width);
}

}  // namespace pictor
