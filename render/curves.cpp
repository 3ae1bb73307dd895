// Cubic Bezier chains and uniform cubic B-splines. Each cubic piece is cut into as many chords
// as keep it within a quarter of a pixel of the true curve in the current view, whatever the
// number of control points; a B-spline's pieces are cut as the Bezier pieces they equal.
#include <algorithm>
#include <cmath>

#include "render/render.hpp"

namespace pictor {

namespace {

constexpr double FLATNESS_PIXELS = 0.25;
constexpr int MAX_PIECE_CHORDS = 1024;

double distance(double x, double y) { return std::sqrt(x * x + y * y); }

// Chords over parameter steps h stay within h^2 / 8 of the largest second derivative, which is
// at most 6 times the larger second difference of the control points.
int piece_chords(const BezierPiece& q) {
  const View& v = *renderer_state().current_view;
  const double pixels = std::max(double{v.x_scale}, double{v.y_scale});
  const double d1 = distance(double{q[0].x} - 2.0 * q[1].x + q[2].x, double{q[0].y} - 2.0 * q[1].y + q[2].y);
  const double d2 = distance(double{q[1].x} - 2.0 * q[2].x + q[3].x, double{q[1].y} - 2.0 * q[2].y + q[3].y);
  const double n = std::ceil(std::sqrt(0.75 * std::max(d1, d2) * pixels / FLATNESS_PIXELS));
  if (!(n < MAX_PIECE_CHORDS)) return MAX_PIECE_CHORDS;
  return std::max(1, static_cast<int>(n));
}

Point at(const BezierPiece& q, double t) {
  const double s = 1 - t;
  const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
  return {double(b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x),
          double(b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y)};
}

void cut(const BezierPiece& q) {
  const int n = piece_chords(q);
  Point previous = q[0];
  for (int i = 1; i <= n; ++i) {
    const Point x = i == n ? q[3] : at(q, double(i) / n);
    draw_segment(previous, x);
    previous = x;
  }
}

}  // namespace

void bezier_pieces(int32_t count, const Point* points, const std::function<void(const BezierPiece&)>& piece) {
  for (int j = 0; 3 * j + 3 < count; ++j) {
    const Point* p = points + 3 * j;
    piece({p[0], p[1], p[2], p[3]});
  }
}

void bspline_pieces(int32_t count, const Point* points, const std::function<void(const BezierPiece&)>& piece) {
  auto mix = [](const Point& a, double wa, const Point& b, double wb, const Point& c, double wc) {
    return Point{double(wa * a.x + wb * b.x + wc * c.x), double(wa * a.y + wb * b.y + wc * c.y)};
  };
  for (int j = 0; j + 3 < count; ++j) {
    const Point* p = points + j;
    piece({mix(p[0], 1 / 6.0, p[1], 4 / 6.0, p[2], 1 / 6.0), mix(p[1], 2 / 3.0, p[2], 1 / 3.0, p[3], 0),
           mix(p[1], 1 / 3.0, p[2], 2 / 3.0, p[3], 0), mix(p[1], 1 / 6.0, p[2], 4 / 6.0, p[3], 1 / 6.0)});
  }
}

void render_bezier(int32_t count, const Point* points) {
  bezier_pieces(count, points, [](const BezierPiece& q) { cut(q); });
}

void render_bspline(int32_t count, const Point* points) {
  bspline_pieces(count, points, [](const BezierPiece& q) { cut(q); });
}

}  // namespace pictor
