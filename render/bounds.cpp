// Extents of elements and structures, taken from the same sizes the renderers draw with.
#include "render/bounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "driver/device.hpp"
#include "render/walk_path.hpp"
#include "render/render.hpp"
#include "store/element_kind.hpp"

namespace pictor {

namespace {

// The rounding of a chord's ends, of a placement and of the mapping to pixels stays inside
// this part of a box's size and place.
constexpr double SLACK = 1e-5;

// The bitmap font's cell: 8 pixels a character, drawn 10 rows above the baseline and 3 below,
// and picked in a box 14 rows high above it.
constexpr double CELL_PIXELS = 8;
constexpr double ROWS_ABOVE = 14;
constexpr double ROWS_BELOW = 3;


// The placements the kernel builds turn and scale alike along both axes; a file may hold one
// that shears or mirrors, which the renderers do not draw as its image.
bool similarity(const Transform& m) {
  const double scale = std::fabs(double{m.m00}) + std::fabs(double{m.m01});
  const double tolerance = 1e-5 * scale;
  return std::fabs(double{m.m10} + m.m01) <= tolerance && std::fabs(double{m.m11} - m.m00) <= tolerance;
}

Box placed_box(const Box& b, const Transform& m) {
  Box out;
  if (b.empty()) return out;
  const double xs[] = {b.min_x, b.max_x};
  const double ys[] = {b.min_y, b.max_y};
  for (double x : xs)
    for (double y : ys) {
      Point p{x, y};
      transform_point(p, m);
      out.take(p.x, p.y);
    }
  pad(out);
  return out;
}

bool box_is_numbers(const Box& b) {
  return b.empty() || !(std::isnan(b.min_x) || std::isnan(b.min_y) || std::isnan(b.max_x) || std::isnan(b.max_y));
}

// What a structure is said to hold while its extent cannot be known.
const Extent& unknown_extent() {
  static const Extent unknown = [] {
    Extent x;
    x.closed = false;
    return x;
  }();
  return unknown;
}

}  // namespace

void pad(Box& b) {
  if (b.empty()) return;
  const double size = std::max({std::fabs(b.min_x), std::fabs(b.max_x), std::fabs(b.min_y), std::fabs(b.max_y)}) +
                      (double{b.max_x} - b.min_x) + (double{b.max_y} - b.min_y);
  const double margin = size * SLACK + std::numeric_limits<double>::min();
  b.min_x = double(b.min_x - margin);
  b.min_y = double(b.min_y - margin);
  b.max_x = double(b.max_x + margin);
  b.max_y = double(b.max_y + margin);
}

void take_around(Box& b, double x, double y, double half_x, double half_y) {
  b.take(double(x - half_x), double(y - half_y));
  b.take(double(x + half_x), double(y + half_y));
}

// A box of half sides hx, hy turned by the angle (degrees) about its centre.
void take_turned(Box& b, double x, double y, double hx, double hy, double angle) {
  const qv::CosSin t = cos_sin(angle);
  const double c = std::fabs(t.cos);
  const double s = std::fabs(t.sin);
  take_around(b, x, y, hx * c + hy * s, hx * s + hy * c);
}

void take_points(Box& b, int32_t count, const Point* points) {
  for (int32_t i = 0; i < count; ++i) b.take(points[i].x, points[i].y);
}

// A marker's strokes reach 0.008 of the screen's width from its point, as do the strokes
// round a polyline's points.
Reach marker_reach() {
  const DeviceInfo& info = device_info();
  const double across = double(0.008 * info.max_x) + 1;
  const double up = double(0.008 * info.max_y / info.ndc_height) + 1;
  return {across, across, up, up};
}

bool draws_marker(int16_t kind) { return kind >= MARKER_PLUS && kind <= MARKER_DISC; }

void take_markers(Extent& x, int32_t count, const Point* points) {
  take_points(x.anchors, count, points);
  x.reach.take(marker_reach());
}

// The stroke font's strokes run from 3/8 of the height below the baseline to 12/8 above it,
// and each letter within its advance.
// An empty text draws nothing but is picked along its origin's height.
void take_stroke_text(Box& b, const TextData& t) {
  const size_t n = std::strlen(t.text);
  const auto [c, s] = cos_sin(t.angle);
  const double xs[] = {0, double(n) * t.text_width};
  const double ys[] = {-0.375 * t.text_height, 1.5 * t.text_height};
  for (double x : xs)
    for (double y : ys) b.take(double(t.x + x * c - y * s), double(t.y + x * s + y * c));
}

void take_bitmap_text(Extent& x, const TextData& t) {
  const size_t n = std::strlen(t.text);
  // Such a text is drawn level but picked in a turned box.
  if (t.angle != 0) x.closed = false;
  x.anchors.take(t.x, t.y);
  x.reach.take({1, double(n) * CELL_PIXELS + 1, ROWS_BELOW + 1, ROWS_ABOVE + 1});
}

double line_stroke(int16_t line_width) { return double(std::abs(line_width / 2) + 2); }

void extents_changed(const Structure* changed) {
  Store& store = store_state();
  if (++store.extent_changes == 0) {
    store.extent_changes = 1;  // 0 marks an extent never taken
    changed = nullptr;         // and the counts before the wrap are no longer in order
  }
  if (changed && changed == store.changing) return;
  store.changing = changed;
  store.changing_since = store.extent_changes;
}

Extent element_extent(const ElementBody& e) {
  const ElementKind* kind = element_kind(e.type);
  return kind ? kind->extent(e) : Extent{};
}

Extent finished_extent(Extent x, const ElementBody& e) {
  pad(x.world);
  pad(x.anchors);
  x.stroke = line_stroke(e.width);
  if (!x.empty()) x.top_color = e.color;
  if (!box_is_numbers(x.world) || !box_is_numbers(x.anchors)) x.closed = false;
  return x;
}

const Extent& structure_extent(const Structure* structure) {
  // The cache is not part of what a structure holds.
  Structure* s = const_cast<Structure*>(structure);
  if (s->extent_taken == store_state().extent_changes) return s->extent;
  thread_local size_t depth = 0;
  if (s->extent_busy || depth >= MAX_NESTING) return unknown_extent();
  s->extent_busy = 1;
  ++depth;
  Extent x;
  for (int c = 0; c < 3; ++c)
    for (const Element* e = s->class_head[c]; e; e = e->next)
      if (!e->del) x.take(element_extent(e->body));
  --depth;
  s->extent_busy = 0;
  s->extent = x;
  s->extent_taken = store_state().extent_changes;
  return s->extent;
}

Extent placed_extent(const Extent& x, const Transform& m) {
  Extent out = x;
  out.world = placed_box(x.world, m);
  out.anchors = placed_box(x.anchors, m);
  out.closed = x.closed && similarity(m) && box_is_numbers(out.world) && box_is_numbers(out.anchors);
  out.scale = double(x.scale * std::hypot(double{m.m00}, double{m.m01}));
  if (!std::isfinite(out.scale)) out.closed = false;
  return out;
}

Box extent_box(const Extent& x) {
  Box b = x.world;
  b.take(x.anchors);
  return b;
}

bool segment_meets(const Point& a, const Point& b, const Box& box) {
  Point p = a, q = b;
  return clip_segment(p, q, {box.min_x, box.min_y}, {box.max_x, box.max_y});
}

bool ring_meets(const Point& centre, double inner, double outer, const Box& box) {
  const double near_x = std::clamp(centre.x, box.min_x, box.max_x) - centre.x;
  const double near_y = std::clamp(centre.y, box.min_y, box.max_y) - centre.y;
  const double far_x = std::max(centre.x - box.min_x, box.max_x - centre.x);
  const double far_y = std::max(centre.y - box.min_y, box.max_y - centre.y);
  const double slack = SLACK * (outer + std::fabs(centre.x) + std::fabs(centre.y));
  return std::hypot(near_x, near_y) <= outer + slack && std::hypot(far_x, far_y) >= inner - slack;
}

Box screen_box(const Extent& x, int16_t line_width) {
  const View& v = *renderer_state().current_view;
  Box b = x.world;
  if (!x.anchors.empty()) {
    b.take(double(x.anchors.min_x - x.reach.left / double{v.x_scale}),
           double(x.anchors.min_y - x.reach.below / double{v.y_scale}));
    b.take(double(x.anchors.max_x + x.reach.right / double{v.x_scale}),
           double(x.anchors.max_y + x.reach.above / double{v.y_scale}));
  }
  if (b.empty()) return b;
  // What a reference places may be drawn with wider lines than its own.
  const double pixels = std::max(line_stroke(line_width), x.stroke);
  b.min_x = double(b.min_x - pixels / v.x_scale);
  b.max_x = double(b.max_x + pixels / v.x_scale);
  b.min_y = double(b.min_y - pixels / v.y_scale);
  b.max_y = double(b.max_y + pixels / v.y_scale);
  return b;
}

bool extent_in_window(const Extent& x) {
  if (!x.closed) return true;
  const View& v = *renderer_state().current_view;
  const Box window{v.window_min.x, v.window_min.y, v.window_max.x, v.window_max.y};
  if (x.world.meets(window)) return true;
  if (x.anchors.empty()) return false;
  // A scale that is no number leaves the reach unknown.
  if (!(v.x_scale > 0 && v.y_scale > 0)) return true;
  const Box reached{double(x.anchors.min_x - x.reach.left / double{v.x_scale}),
                    double(x.anchors.min_y - x.reach.below / double{v.y_scale}),
                    double(x.anchors.max_x + x.reach.right / double{v.x_scale}),
                    double(x.anchors.max_y + x.reach.above / double{v.y_scale})};
  return reached.meets(window);
}

bool extent_inside_window(const Extent& x) {
  if (!x.closed) return false;
  const View& v = *renderer_state().current_view;
  auto inside = [&](double min_x, double min_y, double max_x, double max_y) {
    return min_x >= v.window_min.x && max_x <= v.window_max.x && min_y >= v.window_min.y && max_y <= v.window_max.y;
  };
  if (!x.world.empty() && !inside(x.world.min_x, x.world.min_y, x.world.max_x, x.world.max_y)) return false;
  if (x.anchors.empty()) return true;
  if (!(v.x_scale > 0 && v.y_scale > 0)) return false;
  return inside(x.anchors.min_x - x.reach.left / v.x_scale, x.anchors.min_y - x.reach.below / v.y_scale,
                x.anchors.max_x + x.reach.right / v.x_scale, x.anchors.max_y + x.reach.above / v.y_scale);
}

bool extent_near_point(const Extent& x, const Point& p, double margin) {
  if (!x.closed) return true;
  auto near = [&](const Box& b, double left, double right, double below, double above) {
    return !b.empty() && b.min_x - left - margin <= p.x && p.x <= b.max_x + right + margin &&
           b.min_y - below - margin <= p.y && p.y <= b.max_y + above + margin;
  };
  if (near(x.world, 0, 0, 0, 0)) return true;
  if (x.anchors.empty()) return false;
  const View& v = *renderer_state().current_view;
  if (!(v.x_scale > 0 && v.y_scale > 0)) return true;
  return near(x.anchors, x.reach.left / v.x_scale, x.reach.right / v.x_scale, x.reach.below / v.y_scale,
              x.reach.above / v.y_scale);
}

bool extent_below_a_pixel(const Extent& x) {
  if (!x.closed || !x.anchors.empty() || x.world.empty()) return false;
  const View& v = *renderer_state().current_view;
  return (double{x.world.max_x} - x.world.min_x) * v.x_scale < 1 &&
         (double{x.world.max_y} - x.world.min_y) * v.y_scale < 1;
}

}  // namespace pictor
