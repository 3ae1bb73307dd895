// Angles, and circles, arcs and ellipses cut into chords sized to the current view.
#include <cmath>

#include "qv/pictor.hpp"
#include "render/chords.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

constexpr double CHORD_TOLERANCE = 0.0001;  // normalized device units
constexpr double FULL_TURN = 6.2831852;

// The angle (radians) of one chord whose middle strays from the curve by the tolerance;
// false when the radius measures the tolerance or less on the screen.
bool chord_step(double scale, double radius, double& step) {
  double e = double(scale / radius * CHORD_TOLERANCE);
  if (!(radius > 0) || e >= 1) return false;
  step = double(2 * std::acos(1.0 - e));
  return true;
}

// A huge curve gives a step of 0 and so an infinite or undefined ratio; both clamp.
int16_t clamp_chords(double chords) {
  if (chords >= MAX_CHORDS) return MAX_CHORDS;
  if (chords >= MIN_CHORDS) return int16_t(chords);
  return MIN_CHORDS;
}

}  // namespace

double view_scale() {
  const View& view = *renderer_state().current_view;
  return double(view.window_width) / view.viewport_width;
}

int16_t arc_chord_count(double scale, double radius, double sweep) {
  double step;
  if (!chord_step(scale, radius, step)) return 0;
  return clamp_chords(sweep / (step * DEGREES_PER_RADIAN));
}

double chords_inner_radius(double scale, double radius, double sweep) {
  const int16_t chords = arc_chord_count(scale, radius, sweep);
  if (chords == 0) return 0;
  const double half_chord = sweep / chords / 2;
  return half_chord < 90 ? radius * std::cos(half_chord * RADIANS_PER_DEGREE) : 0;
}

int16_t ellipse_chord_count(double scale, double x_radius) {
  double step;
  if (!chord_step(scale, x_radius, step)) return 0;
  return clamp_chords(FULL_TURN / step);
}

// Repeated subtraction cannot move a huge angle and never ends on an infinite one; the
// remainder is what it would reach.
void normalize_angle(double& angle) {
  if (!std::isfinite(angle)) return;
  double a = angle;
  if (a > 360) {
    a = std::fmod(a, 360.0);
    if (a == 0) a = 360;
  } else if (a < 0) {
    a = std::fmod(a, 360.0);
    a = a < 0 ? a + 360 : 0;
  }
  angle = double(a);
}

double normalize_arc(double& start, double& sweep) {
  normalize_angle(start);
  if (sweep < 0) {
    start = start + sweep;
    sweep = -sweep;
  }
  return start + sweep;
}

void render_arc(const Point& centre, double radius, double start, double sweep) {
  if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(sweep)) return;
  normalize_arc(start, sweep);
  int16_t chords = arc_chord_count(view_scale(), radius, sweep);
  if (chords == 0) return report_error("Error limit for a circular arc exceeded", "");
  const auto [cd, sd] = cos_sin(sweep / chords);
  const qv::CosSin at_start = cos_sin(start);
  double dx = radius * at_start.cos;
  double dy = radius * at_start.sin;
  Point p{centre.x + dx, centre.y + dy};
  // The ends come from rotating the radius vector, so the last chord ends where the
  // accumulated rotation puts it.
  for (int i = 0; i < chords; ++i) {
    const double rx = dx * cd - dy * sd;
    const double ry = dx * sd + dy * cd;
    Point q{centre.x + rx, centre.y + ry};
    draw_segment(p, q);
    dx = rx;
    dy = ry;
    p = q;
  }
}

void render_ellipse(const Point& centre, double x_radius, double y_radius, double angle) {
  if (!std::isfinite(x_radius) || !std::isfinite(y_radius) || !std::isfinite(angle)) return;
  int16_t chords = ellipse_chord_count(view_scale(), x_radius);
  if (chords == 0) return report_error("Error limit for an ellipse exceeded", "");
  double dt = double(FULL_TURN / chords);
  normalize_angle(angle);
  const auto [co, si] = cos_sin(angle);
  Point p{centre.x + x_radius * co, centre.y + x_radius * si};
  double t = dt;
  for (int i = 0; i < chords; ++i) {
    const double u = x_radius * std::cos(t);
    const double v = y_radius * std::sin(t);
    Point q{centre.x + u * co - v * si, centre.y + u * si + v * co};
    draw_segment(p, q);
    p = q;
    t = t + dt;
  }
}

}  // namespace pictor
