// The traversal: one entry that draws (or hit-tests) an element in the current view, the walks
// through views and Ref elements, and the clipping of every segment to the view's window.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>
#include <utility>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "render/pick_index.hpp"
#include "render/walk_path.hpp"
#include "render/bounds.hpp"
#include "render/budget.hpp"
#include "render/chord_run.hpp"
#include "render/render.hpp"
#include "store/element_kind.hpp"

namespace pictor {

thread_local constinit RendererState* bound_renderer = nullptr;

namespace {

// Non-finite numbers must never reach the driver's conversion to pixels.
bool mapping_finite() {
  const DrawingState& d = drawing_state();
  return std::isfinite(d.window_min_x) && std::isfinite(d.window_min_y) && std::isfinite(d.x_scale) &&
         std::isfinite(d.y_scale);
}

// Brings the driver's colour, style and width in line with the element; a setter that would
// change nothing is not called.
void prepare_driver(const ElementBody& e, bool normal) {
  const View* view = renderer_state().current_view;
  const DrawingState& d = drawing_state();
  const int16_t color = normal ? e.color : view->background;
  const int16_t style = normal ? e.style : 0;
  if (e.type == TEXT) {
    if (color != d.text_color) device_set_text_color(color);
    if (d.line_style != 0) device_set_line_style(0);
  } else {
    if (color != d.line_color) device_set_line_color(color);
    if (style != d.line_style) device_set_line_style(style);
  }
  if (e.width != d.line_width) device_set_line_width(e.width);
  if (e.interior != 1) device_begin_fill(view->device_x0);
}

// Whether the element's chords may reach the device unclipped and gathered: it draws chords,
// lies wholly inside the window, fills nothing (a fill must see each chord as it comes) and
// draws all in one style (a polyline's vertex markers change it).
bool gathers_chords(const ElementBody& e, const Extent& extent) {
  const RendererState& r = renderer_state();
  if (r.repairing || e.interior != 1) return false;
  const ElementKind* kind = element_kind(e.type);
  return kind && kind->only_chords(e) && extent_inside_window(extent) && mapping_finite();
}

// The repair's box grown by as far as lines of that width set pixels past their chords.
const Box& repair_reach(int16_t line_width) {
  RendererState& r = renderer_state();
  if (r.reach_width == line_width) return r.repair_reach;
  const View& v = *r.current_view;
  const double reach_x = line_stroke(line_width) / double{v.x_scale};
  const double reach_y = line_stroke(line_width) / double{v.y_scale};
  const Box& b = r.repair_box;
  r.repair_reach = {b.min_x - reach_x, b.min_y - reach_y, b.max_x + reach_x, b.max_y + reach_y};
  r.reach_width = line_width;
  return r.repair_reach;
}

// While a repair draws, a solid segment wholly beside its box sets no pixel the repair keeps; a
// dashed one still counts its steps, and a filled outline needs every point.
bool outside_repair(const Point& p, const Point& q) {
  const RendererState& r = renderer_state();
  if (!r.repairing || drawing_state().line_style != 0 || driver_state().fill_capturing) return false;
  const Box& b = repair_reach(drawing_state().line_width);
  return std::max(p.x, q.x) < b.min_x || std::min(p.x, q.x) > b.max_x || std::max(p.y, q.y) < b.min_y ||
         std::min(p.y, q.y) > b.max_y;
}

// While a repair draws, an element whose box meets the repair's may still pass wholly beside it,
// as a circle round it does; one that fills is drawn, its inside may cover the box.
bool misses_repair(const ElementBody& e, const Extent& extent) {
  if (!screen_box(extent, e.width).meets(renderer_state().repair_box)) return true;
  const ElementKind* kind = element_kind(e.type);
  return e.interior == 1 && kind && kind->may_meet && !kind->may_meet(e, repair_reach(e.width));
}

// A copy smaller than a pixel: one pixel of the colour drawn last in it, inside the window.
void draw_dot(const Extent& placed, bool normal) {
  if (placed.top_color < 0) return;
  const View& v = *renderer_state().current_view;
  const Point centre{std::clamp((placed.world.min_x + placed.world.max_x) / 2, v.window_min.x, v.window_max.x),
                     std::clamp((placed.world.min_y + placed.world.max_y) / 2, v.window_min.y, v.window_max.y)};
  ElementBody dot{};
  dot.type = LINE;
  dot.color = placed.top_color;
  dot.width = 1;
  dot.interior = 1;
  dot.line = {centre.x, centre.y, centre.x, centre.y};
  draw_element(dot, normal);
}

// A copy of an element of structure, drawn inside that structure.
void draw_element_of(const Structure* structure, ElementBody copy, bool normal) {
  PathStep step(structure);
  if (step.entered()) draw_element(copy, normal);
}

// An element of structure seen under an instance or reference placement.
void draw_placed(const Structure* structure, int16_t element_class, const ElementBody& e, const Transform& placement,
                 bool normal) {
  ElementBody copy = e;
  if (element_class == CLASS_REFERENCE) compose_transform(copy.ref.transform, copy.ref.transform, placement);
  else transform_element(copy, placement);
  draw_element_of(structure, copy, normal);
}

}  // namespace

void draw_bitmap_text(const ElementBody& e) {
  const Point position{e.text.x, e.text.y};
  if (!finite(position) || !mapping_finite()) return;
  const View* view = renderer_state().current_view;
  device_text(world_to_device(position), e.text.text, view->viewport_min, view->viewport_max);
}

bool draw_element(ElementBody& body, bool normal) {
  RendererState& r = renderer_state();
  std::optional<ChordRun> chords;
  if (!r.hit_test) {
    // What cannot show in the window is not cut into chords at all.
    const Extent extent = element_extent(body);
    if (!extent_in_window(extent)) {
      r.hit_flag = 0;
      return false;
    }
    if (!normal && r.collecting_erased) r.erased.take(screen_box(extent, body.width));
    if (r.measuring) {
      r.hit_flag = 0;
      return false;
    }
    if (r.repairing && misses_repair(body, extent)) {
      r.hit_flag = 0;
      return false;
    }
    prepare_driver(body, normal);
    if (gathers_chords(body, extent)) chords.emplace();
  }
  r.hit_flag = 0;
  ChordRun* const outer = r.chords;
  r.chords = chords ? &*chords : nullptr;
  if (const ElementKind* kind = element_kind(body.type)) kind->draw(body, normal);
  r.chords = outer;
  chords.reset();
  // A polyline ends its own fill, before its vertex markers.
  if (!r.hit_test && body.interior != 1 && body.type != POLYLINE) device_end_fill();
  return r.hit_flag;
}

namespace {

// The elements of a structure where it shows in one view: posted, and at its placements.
void draw_in_view(View* v, Structure* structure, const std::vector<const ElementBody*>& bodies, bool normal) {
  renderer_state().current_view = v;
  select_view_transform();
  auto draw_each = [&](const std::function<void(const ElementBody&, int16_t)>& draw) {
    for (const ElementBody* body : bodies) {
      const int16_t element_class = class_of_type(body->type);
      if (v->class_visible[element_class]) draw(*body, element_class);
    }
  };
  for (PostedEntry* p = v->posted; p; p = p->next)
    if (p->structure == structure)
      draw_each([&](const ElementBody& body, int16_t) { draw_element_of(structure, body, normal); });
  auto draw_at = [&](const Transform& placement) {
    draw_each([&](const ElementBody& body, int16_t element_class) {
      draw_placed(structure, element_class, body, placement, normal);
    });
  };
  if (structure == store_state().current_structure) {
    for (InstanceEntry* i = v->instances; i; i = i->next) draw_at(i->transform);
    return;
  }
  // The instance lists describe the open structure only; this one's placements are walked.
  for (PostedEntry* p = v->posted; p; p = p->next)
    walk_placements(p->structure->name, structure->name, IDENTITY_TRANSFORM,
                    [&](const ElementBody&, const Transform& placement) {
                      draw_at(placement);
                      return true;
                    });
}

}  // namespace

void draw_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies, bool normal) {
  if (!structure->visible || bodies.empty()) return;
  DrawingPass pass;
  for (View* v = store_state().views; v; v = v->next) draw_in_view(v, structure, bodies, normal);
  renderer_state().current_view = nullptr;
}

namespace {

void draw_found(const View& v, const std::vector<const Element*>& found, bool normal) {
  for (const Element* e : found) {
    if (e->del || !v.class_visible[class_of_type(e->body.type)]) continue;
    ElementBody body = e->body;
    draw_element(body, normal);
  }
}

// A structure drawn again where a repair draws: through its index, when it has one, only the
// elements near the box.
void repair_structure(const View& v, Structure* s) {
  PathStep step(s);
  if (!step.entered()) return;
  std::vector<const Element*> near;
  if (elements_in(*s, renderer_state().repair_box, near)) return draw_found(v, near, true);
  for (int16_t c = 0; c < 3; ++c)
    if (v.class_visible[c])
      for (Element* e = s->class_head[c]; e; e = e->next) {
        if (e->del) continue;
        ElementBody body = e->body;
        draw_element(body, true);
      }
}

}  // namespace

Box erased_by(const std::function<void()>& erase) {
  RendererState& r = renderer_state();
  const bool outer_collecting = r.collecting_erased;
  const Box outer = r.erased;
  r.collecting_erased = true;
  r.erased = Box{};
  erase();
  const Box box = r.erased;
  r.collecting_erased = outer_collecting;
  r.erased = outer;
  return box;
}

ErasedBoxes erase_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies) {
  ErasedBoxes erased;
  if (!structure->visible || bodies.empty()) return erased;
  DrawingPass pass;
  for (View* v = store_state().views; v; v = v->next) {
    const Box box = erased_by([&] { draw_in_view(v, structure, bodies, false); });
    if (!box.empty()) erased.emplace_back(v, box);
  }
  renderer_state().current_view = nullptr;
  return erased;
}

namespace {

// The pixels of the view that a repair of the world box redraws.
bool repaired_pixels(const View& v, const Box& erased, Box& box, DevicePoint& low, DevicePoint& high) {
  box = Box{std::max(erased.min_x, v.window_min.x), std::max(erased.min_y, v.window_min.y),
            std::min(erased.max_x, v.window_max.x), std::min(erased.max_y, v.window_max.y)};
  if (box.empty()) return false;
  DevicePoint top_left, bottom_right;
  ndc_box_to_device(v.viewport_min, v.viewport_max, top_left, bottom_right);
  const DevicePoint a = world_to_device({box.min_x, box.max_y});
  const DevicePoint b = world_to_device({box.max_x, box.min_y});
  low = {std::max<int16_t>(int16_t(a.x - 1), top_left.x), std::max<int16_t>(int16_t(a.y - 1), top_left.y)};
  high = {std::min<int16_t>(int16_t(b.x + 1), bottom_right.x), std::min<int16_t>(int16_t(b.y + 1), bottom_right.y)};
  return low.x <= high.x && low.y <= high.y;
}

}  // namespace

ErasedBoxes clear_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies) {
  RendererState& r = renderer_state();
  r.measuring = true;
  const ErasedBoxes erased = erase_elements_in_views(structure, bodies);
  r.measuring = false;
  for (const auto& [view, world] : erased) {
    if (!view->active) continue;
    r.current_view = view;
    select_view_transform();
    Box box;
    DevicePoint low, high;
    if (repaired_pixels(*view, world, box, low, high)) device_fill_pixels(low, high, view->background);
  }
  r.current_view = nullptr;
  return erased;
}

void repair_erased(const ErasedBoxes& erased) {
  for (const auto& [view, box] : erased) repair_view(view, box);
  renderer_state().current_view = nullptr;
}

void repair_view(View* v, const Box& erased) {
  if (!v->active || erased.empty()) return;
  RendererState& r = renderer_state();
  r.current_view = v;
  select_view_transform();
  Box box;
  DevicePoint low, high;
  if (!repaired_pixels(*v, erased, box, low, high)) return;
  r.repair_box = box;
  r.reach_width = INT16_MIN;
  r.repairing = true;
  device_clip(low, high);
  // As when the view is cleared: its frame and grid first, the elements over them.
  if (v->border == 1) device_frame(v->viewport_min, v->viewport_max, v->background);
  draw_grid(*v, box, low, high);
  DrawingPass pass;
  for (PostedEntry* p = v->posted; p; p = p->next)
    if (p->structure->visible) repair_structure(*v, p->structure);
  device_unclip();
  r.repairing = false;
}

void repair_pixels(const PixelBox& erased) {
  if (erased.empty()) return;
  const int max_y = device_info().max_y;
  for (View* v = store_state().views; v; v = v->next) {
    if (!v->active) continue;
    DevicePoint top_left, bottom_right;
    ndc_box_to_device(v->viewport_min, v->viewport_max, top_left, bottom_right);
    PixelBox shared = erased;
    shared.top_left = {std::max(shared.top_left.x, top_left.x), std::max(shared.top_left.y, top_left.y)};
    shared.bottom_right = {std::min(shared.bottom_right.x, bottom_right.x),
                           std::min(shared.bottom_right.y, bottom_right.y)};
    if (shared.empty()) continue;
    // Pixels back to world units: world_to_device read backwards.
    auto world = [&](const DevicePoint& p) {
      return Point{static_cast<double>((p.x - v->device_x0) / double{v->x_scale} + v->window_min.x),
                   static_cast<double>((max_y - p.y - v->device_y0) / double{v->y_scale} + v->window_min.y)};
    };
    Box box;
    const Point a = world(shared.top_left);
    const Point b = world(shared.bottom_right);
    box.take(a.x, a.y);
    box.take(b.x, b.y);
    repair_view(v, box);
  }
  renderer_state().current_view = nullptr;
}

bool draw_zoomed_structure(Structure* s, bool normal) {
  const View& v = *renderer_state().current_view;
  PathStep step(s);
  if (!step.entered()) return true;
  std::vector<const Element*> shown;
  if (!elements_shown(*s, {v.window_min.x, v.window_min.y, v.window_max.x, v.window_max.y}, shown)) return false;
  draw_found(v, shown, normal);
  return true;
}

void draw_element_in_views(Structure* structure, int16_t, const ElementBody& body, bool normal) {
  draw_elements_in_views(structure, {&body}, normal);
}

void draw_referenced_structure(const char* name, Transform& accumulated, bool normal) {
  Structure* s = find_structure(name);
  if (!s || !s->visible) return;
  PathStep step(s);
  if (!step.entered() || !spend_placement()) return;
  const View* view = renderer_state().current_view;
  const Extent placed = placed_extent(structure_extent(s), accumulated);
  if (!extent_in_window(placed)) return;
  const bool every_class = view->class_visible[0] && view->class_visible[1] && view->class_visible[2];
  if (every_class && extent_below_a_pixel(placed)) return draw_dot(placed, normal);
  for (int16_t c = 0; c < 3; ++c) {
    if (!view->class_visible[c]) continue;
    for (Element* e = s->class_head[c]; e; e = e->next) {
      if (c == CLASS_REFERENCE) {
        const Transform outer = accumulated;
        compose_transform(accumulated, e->body.ref.transform, accumulated);
        draw_referenced_structure(e->body.ref.ref_name, accumulated, normal);
        accumulated = outer;
        continue;
      }
      if (!spend_placement()) return;
      ElementBody copy = e->body;
      // Placed as a box first: most of a large copy lies outside a zoomed window.
      if (!extent_in_window(placed_extent(element_extent(copy), accumulated))) continue;
      transform_element(copy, accumulated);
      draw_element(copy, normal);
    }
  }
}

void stroke_segment(const Point& start, const Point& end) {
  if (!finite(start) || !finite(end)) return;
  if (ChordRun* chords = renderer_state().chords) {
    // Inside the window the clipping would give back the same points.
    chords->add(start, end);
    renderer_state().hit_flag = 1;
    return;
  }
  // Most chords of a curve that crosses a repair's box lie beside it: they need no clipping.
  if (!renderer_state().hit_test && outside_repair(start, end)) return;
  Point p = start;
  Point q = end;
  const View* view = renderer_state().current_view;
  if (!clip_segment(p, q, view->window_min, view->window_max)) return;
  if (!renderer_state().hit_test) {
    if (!mapping_finite()) return;
    if (outside_repair(p, q)) return;
    device_line(world_to_device(p), world_to_device(q));
    renderer_state().hit_flag = 1;
  } else if (!renderer_state().hit_flag) {
    renderer_state().hit_flag = renderer_state().hit_test(p, q);
  }
}

bool draw_filled_box(const Point& corner, const Point& opposite) {
  if (renderer_state().hit_test || !finite(corner) || !finite(opposite) || !mapping_finite()) return false;
  const View& v = *renderer_state().current_view;
  // Inside the window the sides are not clipped, so their pixels are those of the corners.
  for (const Point& p : {corner, opposite})
    if (p.x < v.window_min.x || p.x > v.window_max.x || p.y < v.window_min.y || p.y > v.window_max.y) return false;
  if (!device_fill_outlined_box(world_to_device(corner), world_to_device(opposite))) return false;
  renderer_state().hit_flag = 1;
  return true;
}

namespace {

enum OutCode : int { LEFT = 1, RIGHT = 2, BELOW = 4, ABOVE = 8 };

struct Exact {
  double x, y;
};

int out_code(const Exact& p, const Exact& lo, const Exact& hi) {
  int code = 0;
  if (p.x < lo.x) code |= LEFT;
  else if (p.x > hi.x) code |= RIGHT;
  if (p.y > hi.y) code |= ABOVE;
  else if (p.y < lo.y) code |= BELOW;
  return code;
}

// The line through two points, with its crossings of the window's edges read from the points
// themselves: a crossing read from an end at 1e20, or from a point rounded on the way, loses
// the window's few units and turns the line.
struct Line {
  double dx, dy, cross;
  Line(const Exact& a, const Exact& b)
      : dx(b.x - a.x), dy(b.y - a.y), cross(difference_of_products(a.x, b.y, a.y, b.x)) {}
  double x_at(double y) const { return (cross + y * dx) / dy; }
  double y_at(double x) const { return (x * dy - cross) / dx; }
};

// Moves p along the line onto the boundary named by the first bit of its code.
void move_onto_boundary(Exact& p, const Line& line, int code, const Exact& lo, const Exact& hi) {
  if (code & (ABOVE | BELOW)) {
    p.y = (code & ABOVE) ? hi.y : lo.y;
    p.x = line.x_at(p.y);
  } else {
    p.x = (code & RIGHT) ? hi.x : lo.x;
    p.y = line.y_at(p.x);
  }
}

// The power of two that brings every coordinate below 2^500, where the line's products stay
// finite; 0 for the coordinates of any real drawing.
int scale_exponent(std::initializer_list<double> values) {
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  return largest < 0x1p500 ? 0 : std::ilogb(largest) - 499;
}

Exact scaled(const Point& p, int exponent) {
  if (exponent == 0) return {p.x, p.y};
  return {std::ldexp(p.x, -exponent), std::ldexp(p.y, -exponent)};
}

}  // namespace

bool clip_segment(Point& start, Point& end, const Point& window_min, const Point& window_max) {
  const Exact window_lo{window_min.x, window_min.y}, window_hi{window_max.x, window_max.y};
  if (out_code({start.x, start.y}, window_lo, window_hi) == 0 && out_code({end.x, end.y}, window_lo, window_hi) == 0)
    return true;
  // Scaling by a power of two is exact, and so is scaling back a point inside the window.
  const int k = scale_exponent({start.x, start.y, end.x, end.y, window_min.x, window_min.y, window_max.x, window_max.y});
  const Exact lo = scaled(window_min, k), hi = scaled(window_max, k);
  Exact p = scaled(start, k), q = scaled(end, k);
  const Line line(p, q);
  bool exchanged = false;
  for (int moves = 0;; ++moves) {
    int c1 = out_code(p, lo, hi);
    const int c2 = out_code(q, lo, hi);
    if (c1 & c2) return false;
    if (c1 == 0 && c2 == 0) break;
    // Each end needs two moves at most; more is a crossing at a corner turned by rounding.
    if (moves == 4) {
      for (Exact* e : {&p, &q}) {
        e->x = std::clamp(e->x, lo.x, hi.x);
        e->y = std::clamp(e->y, lo.y, hi.y);
      }
      break;
    }
    if (c1 == 0) {
      std::swap(p, q);
      c1 = c2;
      exchanged = !exchanged;
    }
    move_onto_boundary(p, line, c1, lo, hi);
  }
  // The clipped segment keeps its direction.
  if (exchanged) std::swap(p, q);
  if (k != 0) {
    p = {std::ldexp(p.x, k), std::ldexp(p.y, k)};
    q = {std::ldexp(q.x, k), std::ldexp(q.y, k)};
  }
  start = {p.x, p.y};
  end = {q.x, q.y};
  return true;
}

}  // namespace pictor
