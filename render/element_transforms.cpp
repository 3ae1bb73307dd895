// Each kind of element carried through a similarity exactly, in a function of its own, and the
// transforms a program builds them from.
#include "render/element_transforms.hpp"
#include "qv/pictor.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>


namespace pictor {

namespace {

using Number = decltype(Transform::m00);

constexpr double DEGREES = 180 / std::numbers::pi;

Transform make_transform(double m00, double m01, double m10, double m11, double m20, double m21) {
  Transform t;
  t.m00 = static_cast<Number>(m00);
  t.m01 = static_cast<Number>(m01);
  t.m10 = static_cast<Number>(m10);
  t.m11 = static_cast<Number>(m11);
  t.m20 = static_cast<Number>(m20);
  t.m21 = static_cast<Number>(m21);
  return t;
}

// An angle read back from a matrix, in 0..360, rid of the rounding that keeps a typed whole
// angle from coming back whole.
double clean_degrees(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  const double whole = std::round(a);
  if (std::fabs(a - whole) < 1e-9) a = whole;
  return a == 360 ? 0 : a;
}

template <class X, class Y>
void map(X& x, Y& y, const Transform& m) {
  const double px = x, py = y;
  x = static_cast<X>(px * m.m00 + py * m.m10 + m.m20);
  y = static_cast<Y>(px * m.m01 + py * m.m11 + m.m21);
}

// The angle a direction of `degrees` is carried to.
double carried(double degrees, const Similarity& s) { return clean_degrees(s.mirrors ? s.angle - degrees : s.angle + degrees); }

void transform_marker(ElementBody& b, const Similarity& s) { map(b.marker.x, b.marker.y, s.transform); }

void transform_line(ElementBody& b, const Similarity& s) {
  map(b.line.x1, b.line.y1, s.transform);
  map(b.line.x2, b.line.y2, s.transform);
}

void transform_circle(ElementBody& b, const Similarity& s) {
  map(b.circle.x, b.circle.y, s.transform);
  b.circle.radius = static_cast<Number>(b.circle.radius * s.scale);
}

// A mirror runs the arc the other way round from the image of its start.
void transform_arc(ElementBody& b, const Similarity& s) {
  map(b.arc.x, b.arc.y, s.transform);
  b.arc.radius = static_cast<Number>(b.arc.radius * s.scale);
  b.arc.start_angle = static_cast<Number>(carried(b.arc.start_angle, s));
  if (s.mirrors) b.arc.sweep_angle = -b.arc.sweep_angle;
}

// Rectangles, ellipses and arrow heads are symmetric about their own axis: a mirror turns them.
void transform_rect(ElementBody& b, const Similarity& s) {
  map(b.rect.x, b.rect.y, s.transform);
  b.rect.length = static_cast<Number>(b.rect.length * s.scale);
  b.rect.rect_width = static_cast<Number>(b.rect.rect_width * s.scale);
  b.rect.corner_radius = static_cast<Number>(b.rect.corner_radius * s.scale);
  b.rect.angle = static_cast<Number>(carried(b.rect.angle, s));
}

void transform_ellipse(ElementBody& b, const Similarity& s) {
  map(b.ellipse.x, b.ellipse.y, s.transform);
  b.ellipse.x_radius = static_cast<Number>(b.ellipse.x_radius * s.scale);
  b.ellipse.y_radius = static_cast<Number>(b.ellipse.y_radius * s.scale);
  b.ellipse.angle = static_cast<Number>(carried(b.ellipse.angle, s));
}

void transform_arrow(ElementBody& b, const Similarity& s) {
  map(b.arrow.x, b.arrow.y, s.transform);
  b.arrow.arrow_height = static_cast<Number>(b.arrow.arrow_height * s.scale);
  b.arrow.arrow_width = static_cast<Number>(b.arrow.arrow_width * s.scale);
  b.arrow.angle = static_cast<Number>(carried(b.arrow.angle, s));
}

void transform_points(Point*& stored, int32_t count, const Similarity& s, std::vector<Point>& points) {
  points.assign(stored, stored + std::max<int16_t>(count, 0));
  for (Point& p : points) map(p.x, p.y, s.transform);
  stored = points.data();
}

void transform_polyline(ElementBody& b, const Similarity& s, std::vector<Point>& points) {
  transform_points(b.polyline.points, b.polyline.count, s, points);
}

void transform_curve(ElementBody& b, const Similarity& s, std::vector<Point>& points) {
  transform_points(b.curve.points, b.curve.count, s, points);
}

// A bitmap text keeps its size on the screen and stands upright: only its point moves. A stroke
// text is carried whole, but a mirror leaves its letters readable: it fills the mirrored box,
// reading along the image of its baseline or against it, whichever is nearer its own direction.
void transform_text(ElementBody& b, const Similarity& s) {
  TextData& t = b.text;
  if (t.text_mode == 0) return map(t.x, t.y, s.transform);
  double c = 0, n = 0;
  cos_sin_degrees(t.angle, c, n);
  const double h = t.text_height;
  const double length = double(std::strlen(t.text)) * t.text_width;
  double x = t.x, y = t.y;
  double angle = carried(t.angle, s);
  if (s.mirrors) {
    double mc = 0, mn = 0;
    cos_sin_degrees(angle, mc, mn);
    if (c * mc + n * mn >= 0) {
      // Along the image: the baseline is the image of the top edge.
      x -= h * n;
      y += h * c;
    } else {
      // Against it: the text starts at the image of its end.
      x += length * c;
      y += length * n;
      angle = clean_degrees(angle + 180);
    }
  }
  map(x, y, s.transform);
  t.x = static_cast<Number>(x);
  t.y = static_cast<Number>(y);
  t.text_height = static_cast<Number>(t.text_height * s.scale);
  t.text_width = static_cast<Number>(t.text_width * s.scale);
  t.angle = static_cast<Number>(angle);
  // Only mode 1 turns its letters.
  if (t.angle != 0) t.text_mode = 1;
}

void transform_ref(ElementBody& b, const Similarity& s) {
  const Transform& p = b.ref.transform;
  const Transform& m = s.transform;
  b.ref.transform = make_transform(double{p.m00} * m.m00 + double{p.m01} * m.m10, double{p.m00} * m.m01 + double{p.m01} * m.m11,
                                   double{p.m10} * m.m00 + double{p.m11} * m.m10, double{p.m10} * m.m01 + double{p.m11} * m.m11,
                                   double{p.m20} * m.m00 + double{p.m21} * m.m10 + m.m20,
                                   double{p.m20} * m.m01 + double{p.m21} * m.m11 + m.m21);
}

}  // namespace

void cos_sin_degrees(double degrees, double& c, double& s) {
  const qv::CosSin turn = qv::cos_sin_of_degrees(degrees, 1 / DEGREES);
  c = turn.cos;
  s = turn.sin;
}

bool as_similarity(const Transform& t, Similarity& out) {
  const double a = t.m00, b = t.m01, c = t.m10, d = t.m11;
  const double k = std::hypot(a, b);
  if (!(k > 0) || !std::isfinite(k) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(double{t.m20}) ||
      !std::isfinite(double{t.m21}))
    return false;
  // What the numbers of a transform can hold of a turn's cosine and sine.
  const double slack = 16 * std::numeric_limits<Number>::epsilon() * k;
  const bool turns = std::fabs(c + b) <= slack && std::fabs(d - a) <= slack;
  const bool mirrors = std::fabs(c - b) <= slack && std::fabs(d + a) <= slack;
  if (!turns && !mirrors) return false;
  out = {t, k, clean_degrees(std::atan2(b, a) * DEGREES), !turns};
  return true;
}

bool transform_body(ElementBody& b, const Similarity& s, std::vector<Point>& points) {
  switch (b.type) {
    case MARKER: transform_marker(b, s); break;
    case LINE: transform_line(b, s); break;
    case CIRCLE: transform_circle(b, s); break;
    case ARC: transform_arc(b, s); break;
    case RECT: transform_rect(b, s); break;
    case ELLIPSE: transform_ellipse(b, s); break;
    case ARROW: transform_arrow(b, s); break;
    case POLYLINE: transform_polyline(b, s, points); break;
    case BEZIER:
    case BSPLINE: transform_curve(b, s, points); break;
    case TEXT: transform_text(b, s); break;
    case REF: transform_ref(b, s); break;
    default: return false;
  }
  return true;
}

Transform translation(const Point& offset) { return make_transform(1, 0, 0, 1, offset.x, offset.y); }

Transform rotation_about(const Point& centre, double angle) {
  double c = 0, s = 0;
  cos_sin_degrees(angle, c, s);
  const double x = centre.x, y = centre.y;
  return make_transform(c, s, -s, c, x - (x * c - y * s), y - (x * s + y * c));
}

Transform scaling_about(const Point& base, double factor) {
  return make_transform(factor, 0, 0, factor, base.x - factor * base.x, base.y - factor * base.y);
}

// The reflection 2uu' - I about the line's direction u, then the line put back through p.
Transform mirror_about(const Point& p, const Point& q) {
  const double dx = double{q.x} - p.x, dy = double{q.y} - p.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return IDENTITY_TRANSFORM;
  const double ux = dx / length, uy = dy / length;
  const double a = ux * ux - uy * uy, b = 2 * ux * uy;
  const double x = p.x, y = p.y;
  return make_transform(a, b, b, -a, x - (x * a + y * b), y - (x * b - y * a));
}

}  // namespace pictor
