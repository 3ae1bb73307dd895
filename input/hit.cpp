// Hit tests against the square pick aperture around the local pick position.
#include <cmath>
#include <cstring>

#include "driver/device.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"

namespace pictor {

bool hit_point(const Point& p) {
  const Point& at = pick_state().local_pick_point;
  return std::fabs(double{p.x} - at.x) <= pick_state().pick_aperture && std::fabs(double{p.y} - at.y) <= pick_state().pick_aperture;
}

bool hit_segment(const Point& p, const Point& q) {
  if (p.x == q.x && p.y == q.y) return false;
  if (hit_point(p) || hit_point(q)) return true;

  const double x0 = pick_state().local_pick_point.x;
  const double y0 = pick_state().local_pick_point.y;
  const double a = q.y - p.y;
  const double b = p.x - q.x;
  // The far ends' products cancel without their roundings.
  const double c = difference_of_products(p.y, q.x, q.y, p.x);
  const double d = std::fabs(a * x0 + b * y0 + c) / std::hypot(a, b);
  if (!(d <= pick_state().pick_aperture)) return false;

  Point low = p;
  Point high = q;
  order_corners(low, high);
  const double margin = pick_state().pick_aperture;
  return low.x - margin <= x0 && x0 <= high.x + margin && low.y - margin <= y0 && y0 <= high.y + margin;
}

bool hit_circle(const Point& centre, double radius) {
  const double d = std::hypot(double{pick_state().local_pick_point.x} - centre.x, double{pick_state().local_pick_point.y} - centre.y);
  return std::fabs(d - radius) <= pick_state().pick_aperture;
}

bool hit_arc(const Point& centre, double radius, double start, double sweep) {
  if (!hit_circle(centre, radius)) return false;
  double theta = static_cast<double>(
      std::atan2(double{pick_state().local_pick_point.y} - centre.y, double{pick_state().local_pick_point.x} - centre.x) *
      DEGREES_PER_RADIAN);
  normalize_angle(theta);
  const double end = normalize_arc(start, sweep);
  if (end - start >= 360) return true;
  // The turn of theta that lands at or after the start; it is on the arc when it is not past the end.
  double turned = theta - 360 * std::floor((double{theta} - start) / 360);
  if (turned >= double{start} + 360) turned -= 360;
  return start <= turned && turned <= end;
}

bool hit_text(const ElementBody& text, bool blink) {
  const TextData& t = text.text;
  Point origin{t.x, t.y};
  Point at = pick_state().local_pick_point;
  const qv::CosSin turn = cos_sin(t.angle);
  const double cos_t = turn.cos, sin_t = turn.sin;
  if (t.angle != 0) {
    auto to_text_axes = [&](Point& p) {
      const double x = p.x * cos_t + p.y * sin_t;
      const double y = p.y * cos_t - p.x * sin_t;
      p = {x, y};
    };
    to_text_axes(origin);
    to_text_axes(at);
  }

  const int length = static_cast<int>(std::strlen(t.text));
  const bool stroke = t.text_mode == 1;
  double x1 = 0;
  double y1 = 0;
  if (stroke) {
    x1 = origin.x + double{t.text_width} * length;
    y1 = origin.y + double{t.text_height};
  } else {
    const View& view = *renderer_state().current_view;
    x1 = origin.x + length * (device_info().char_width / double{view.x_scale});
    y1 = origin.y + device_info().char_height / double{view.y_scale};
  }
  // Written so that a place or size that is not a number misses: such text is never drawn.
  if (!(origin.x <= at.x && at.x <= x1 && origin.y <= at.y && at.y <= y1)) return false;

  if (blink) {
    ElementBody copy = text;
    if (stroke && length > 0) {
      // The right edge belongs to the last letter; a zero width puts the pick on the first.
      const double cell = (double{at.x} - origin.x) / t.text_width;
      int k = 0;
      if (cell >= 1) k = cell >= length ? length - 1 : static_cast<int>(cell);
      copy.text.text[0] = t.text[k];
      copy.text.text[1] = '\0';
      const double along = k * double{t.text_width};
      copy.text.x = static_cast<double>(t.x + along * cos_t);
      copy.text.y = static_cast<double>(t.y + along * sin_t);
    }
    blink_once(copy);
  }
  return true;
}

}  // namespace pictor
