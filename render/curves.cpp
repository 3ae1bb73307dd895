// Cubic Bezier chains and uniform cubic B-splines, cut at fixed parameter steps.
#include "render/render.hpp"

namespace pictor {

namespace {

Point weighted(const Point* p, float b0, float b1, float b2, float b3) {
  return {float(double(b1) * p[1].x + double(b2) * p[2].x + double(b3) * p[3].x + double(b0) * p[0].x),
          float(double(b1) * p[1].y + double(b2) * p[2].y + double(b3) * p[3].y + double(b0) * p[0].y)};
}

}  // namespace

void render_bezier(int16_t count, const Point* points) {
  if (count < 1) return;
  const int pieces = (count - 1) / 3;
  bool have_previous = false;
  Point previous{0, 0};
  for (int j = 0; j < pieces; ++j) {
    const Point* p = points + 3 * j;
    float t = 0;
    double u = 0;  // 3t, carried without the rounding of t
    // 0.01 accumulated in float stays just below 1 at the 101st value: 100 chords a piece.
    while (t <= 1) {
      float t2 = t * t, t3 = t2 * t;
      float b0 = float(1 + 3.0 * t2 - t3 - u);
      float b1 = float(3.0 * t3 - 6.0 * t2 + u);
      float b2 = float(3.0 * t2 - 3.0 * t3);
      float b3 = t3;
      const Point x = weighted(p, b0, b1, b2, b3);
      if (have_previous) draw_segment(previous, x);
      have_previous = true;
      previous = x;
      u = u + 0.03;
      t = t + 0.01f;
    }
  }
}

void bspline_chord_points(int16_t count, const Point* points, const std::function<void(const Point&)>& point) {
  if (count < 4) return;
  const float dt = 1.0f / float(count);
  for (int j = 0; j + 3 < count; ++j) {
    const Point* p = points + j;
    float t = 0;
    float h = 0;  // t / 2
    while (t <= 1) {
      float t2 = t * t, t3 = t2 * t;
      float b0 = float(-t3 / 6.0 + t2 * 0.5 - h + 0.166666666);
      float b1 = float(t3 * 0.5 - t2 + 0.666666666);
      float b2 = float(-t3 * 0.5 + t2 * 0.5 + h + 0.166666666);
      float b3 = float(t3 / 6.0);
      point(weighted(p, b0, b1, b2, b3));
      h = float(h + dt * 0.5);
      t = t + dt;
    }
  }
}

void render_bspline(int16_t count, const Point* points) {
  bool first = true;
  Point previous{0, 0};
  bspline_chord_points(count, points, [&](const Point& x) {
    if (!first) draw_segment(previous, x);
    first = false;
    previous = x;
  });
}

}  // namespace pictor
