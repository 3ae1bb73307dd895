// Views: named viewports onto world windows, and the redraws that keep them on screen.
#include <cmath>
#include <new>

#include "driver/device.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "qv/pictor_grid.hpp"
#include "kernel/store.hpp"
#include "render/walk_path.hpp"
#include "render/budget.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

bool point_in_ndc(const Point& p) {
  const Call call("POINT IN NDC");
  if (call.refused()) return false;
  // The edges belong to the range, and the upper one for y is the device's own height, not 1. A
  // coordinate that is not a number fails the comparisons and is refused.
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= device_info().ndc_height;
}

void compute_view_transform(View* view, Point& corner1, Point& corner2) {
  order_corners(corner1, corner2);
  const Point& a = corner1;
  const Point& b = corner2;
  double w = b.x - a.x;
  double h = b.y - a.y;
  view->window_width = w;
  view->window_center = {static_cast<double>(a.x + w / 2.0), static_cast<double>(a.y + h / 2.0)};
  // The window only ever grows, in one direction, to the viewport's aspect.
  if (static_cast<double>(w) * view->viewport_aspect >= h) {
    h = static_cast<double>(static_cast<double>(w) * view->viewport_aspect);
  } else {
    w = static_cast<double>(h / static_cast<double>(view->viewport_aspect));
    view->window_width = w;
  }
  const DeviceInfo& info = device_info();
  view->x_scale = static_cast<double>(info.max_x * static_cast<double>(view->viewport_width) / w);
  view->y_scale = static_cast<double>(info.max_y * (static_cast<double>(view->viewport_height) / info.ndc_height) / h);
  const Point& c = view->window_center;
  view->window_min = {static_cast<double>(c.x - w / 2.0), static_cast<double>(c.y - h / 2.0)};
  view->window_max = {static_cast<double>(c.x + w / 2.0), static_cast<double>(c.y + h / 2.0)};
  view->device_x0 = static_cast<int16_t>(std::trunc(view->viewport_min.x * static_cast<double>(info.max_x)));
  view->device_y0 =
      static_cast<int16_t>(std::trunc(info.max_y / static_cast<double>(info.ndc_height) * view->viewport_min.y));
}

void clear_viewport(View* view) {
  device_fill_rectangle(view->viewport_min, view->viewport_max, view->background, view->border == 1);
  draw_whole_grid(*view);
}

// One class of a structure, head to tail, in the current view.
static void draw_class(Structure* s, int16_t element_class, bool draw) {
  // Nothing of the class is drawn when the structure cannot be entered. The step lasts to the end
  // of the function, so whatever a reference element draws is drawn with this structure still on
  // the path.
  PathStep step(s);
  if (!step.entered()) return;
  for (Element* e = s->class_head[element_class]; e; e = e->next) {
    if (e->del) continue;
    // Turned back into the full form that draw_element takes; a point array still belongs to the
    // stored element and must not be released here.
    ElementBody body = e->body;
    draw_element(body, draw);
  }
}

void draw_structure_in_view(View* view, Structure* structure, bool draw) {
  DrawingPass pass;
  current().renderer.current_view = view;
  select_view_transform();
  // A true answer means that the structure has been dealt with, and the class lists are not
  // walked.
  if (draw_zoomed_structure(structure, draw)) return;
  for (int16_t c = 0; c < 3; ++c)
    if (view->class_visible[c]) draw_class(structure, c, draw);
}

void draw_class_in_view(View* view, int16_t element_class, bool draw) {
  DrawingPass pass;
  current().renderer.current_view = view;
  for (PostedEntry* p = view->posted; p; p = p->next) {
    if (!p->structure->visible) continue;
    // Selected again for each structure, so that none starts from a transform left behind by the
    // one before.
    select_view_transform();
    draw_class(p->structure, element_class, draw);
  }
}

void redraw_view(View* view) {
  DrawingPass pass;
  clear_viewport(view);
  for (PostedEntry* p = view->posted; p; p = p->next)
    if (p->structure->visible) draw_structure_in_view(view, p->structure, true);
}

// Whether a window maps to the screen and back: finite, its sides apart in the numbers that
// hold them, and its scale finite. A window that is not is refused and the view keeps its own.
static bool usable(const View& view) {
  return qv::finite(view.window_min) && qv::finite(view.window_max) && view.window_min.x < view.window_max.x &&
         view.window_min.y < view.window_max.y && std::isfinite(view.window_max.x - view.window_min.x) &&
         std::isfinite(view.window_max.y - view.window_min.y) && std::isfinite(view.x_scale) &&
         std::isfinite(view.y_scale) && view.x_scale > 0 && view.y_scale > 0;
}

static bool usable_corners(const View& view, Point corner1, Point corner2) {
  View trial = view;
  compute_view_transform(&trial, corner1, corner2);
  return usable(trial);
}

static void set_view_window(View* view, double width, double height) {
  Point a{-width / 2, -height / 2};
  Point b{width / 2, height / 2};
  compute_view_transform(view, a, b);
  if (view->active) redraw_view(view);
}

void open_view(const char* name, Point& corner1, Point& corner2, int16_t background, int16_t border) {
  const Call call("OPEN VIEW");
  if (call.refused()) return;
  // A viewport without width or height would have no scale.
  if (!point_in_ndc(corner1) || !point_in_ndc(corner2) || corner1.x == corner2.x || corner1.y == corner2.y)
    return report_error("The corners specified in OPEN VIEW are out of range", name);
  View* v = find_view(name);
  const bool created = !v;
  if (created) {
    // Unlike a structure, a view may have the empty name.
    if (refuse_new_name(name, "OPEN VIEW", true)) return;
    v = new (std::nothrow) View{};
    if (!v) return report_error("Unable to allocate view", name);
    link_at_head(current().store.views, v);
    ++current().store.view_list_changes;
    stamp_postings(v);
    copy_name(v->name, name, NAME_SIZE);
    v->class_visible[0] = v->class_visible[1] = v->class_visible[2] = 1;
  }
  v->active = 1;
  order_corners(corner1, corner2);
  v->viewport_min = corner1;
  v->viewport_max = corner2;
  v->viewport_width = corner2.x - corner1.x;
  v->viewport_height = corner2.y - corner1.y;
  v->viewport_aspect = v->viewport_height / v->viewport_width;
  v->background = background;
  v->border = border;
  // The first window is 100 wide and takes its height from the viewport: with an aspect of 0.75 it
  // becomes 100 by 75.
  if (created) return set_view_window(v, 100, 1);
  // A view opened again keeps its postings, class switches and window, which is fitted to the new
  // viewport. As it only grows, 100 by 50 becomes 100 by 100 at aspect 1, and then 200 by 100 when
  // the aspect is 0.5 again.
  Point a = v->window_min;
  Point b = v->window_max;
  compute_view_transform(v, a, b);
  redraw_view(v);
}

static void clear_closed_view(View* v) {
  if (!v->active) return;
  // Filled with the display's background, not the view's, and without a border. The flag makes a
  // second close do nothing.
  device_fill_rectangle(v->viewport_min, v->viewport_max, current().store.background_color, 0);
  v->active = 0;
}

void close_view(const char* name) {
  const Call call("CLOSE VIEW");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in CLOSE VIEW does not exist", name);
  clear_closed_view(v);
}

void delete_view(const char* name) {
  const Call call("DELETE VIEW");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in DELETE VIEW does not exist", name);
  clear_closed_view(v);
  // The view is looked up by name again here, so it must still be linked. It is already inactive,
  // so its viewport is not filled a second time with the view's own background.
  unpost_all_from_view(name);
  unlink(current().store.views, v);
  ++current().store.view_list_changes;
  delete v;
}

void delete_all_views() {
  const Call call("DELETE ALL VIEWS");
  if (call.refused()) return;
  for (View* v = current().store.views; v;) {
    // Read first, because delete_view frees the record.
    View* next = v->next;
    delete_view(v->name);
    v = next;
  }
}

void set_window(const char* name, double width, double height) {
  const Call call("SET WINDOW");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in SET WINDOW does not exist", name);
  if (!(width > 0 && height > 0)) return report_error("The values for SET WINDOW must be greater than zero", "");
  if (!usable_corners(*v, {-width / 2, -height / 2}, {width / 2, height / 2}))
    return report_error("The values for SET WINDOW are out of range", "");
  set_view_window(v, width, height);
}

void pan(const char* name, const Point& centre) {
  const Call call("PAN");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in PAN does not exist", name);
  // A window centred on no number could never be panned back.
  if (!qv::finite(centre)) return report_error("The centre specified in PAN is out of range", "");
  const double dx = static_cast<double>(centre.x) - v->window_center.x;
  const double dy = static_cast<double>(centre.y) - v->window_center.y;
  View panned = *v;
  panned.window_center = centre;
  panned.window_min = {v->window_min.x + dx, v->window_min.y + dy};
  panned.window_max = {v->window_max.x + dx, v->window_max.y + dy};
  // So far out that the window's sides meet, or beyond the numbers: no window to show.
  if (!std::isfinite(dx) || !std::isfinite(dy) || !usable(panned))
    return report_error("The centre specified in PAN is out of range", "");
  v->window_center = panned.window_center;
  v->window_min = panned.window_min;
  v->window_max = panned.window_max;
  if (v->active) redraw_view(v);
}

void zoom(const char* name, Point& corner1, Point& corner2) {
  const Call call("ZOOM");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in ZOOM does not exist", name);
  if (!qv::finite(corner1) || !qv::finite(corner2))
    return report_error("The corners specified in ZOOM are out of range", "");
  if (corner1.x == corner2.x || corner1.y == corner2.y)
    return report_error("The corners specified in ZOOM are the same point", "");
  if (!usable_corners(*v, corner1, corner2)) return report_error("The corners specified in ZOOM are out of range", "");
  compute_view_transform(v, corner1, corner2);
  if (v->active) redraw_view(v);
}

void set_view_grid(const char* name, double spacing, int16_t color) {
  const Call call("SET VIEW GRID");
  if (call.refused()) return;
  View* v = find_view(name);
  if (!v) return report_error("View in SET VIEW GRID does not exist", name);
  if (!(spacing >= 0) || !std::isfinite(spacing))
    return report_error("The spacing specified in SET VIEW GRID is out of range", "");
  if (spacing == v->grid_spacing && color == v->grid_color) return;
  v->grid_spacing = spacing;
  v->grid_color = color;
  if (v->active) redraw_view(v);
}

void set_class_visibility(const char* view, int16_t element_class, int16_t on_off) {
  const Call call("SET CLASS VISIBILITY");
  if (call.refused()) return;
  View* v = find_view(view);
  if (!v) return report_error("View in SET CLASS VISIBILITY does not exist", view);
  if (element_class < 0 || element_class > 2) return report_error("Invalid class specified in SET CLASS VISIBILITY", "");
  if (on_off != ON && on_off != OFF) return report_error("CLASS VISIBILITY must be ON or OFF", "");
  const uint8_t shown = on_off == ON ? 1 : 0;
  // Nothing is drawn when the switch already stands that way.
  if (shown == v->class_visible[element_class]) return;
  // Showing needs the flag set before drawing; hiding erases with it still set.
  if (shown) {
    v->class_visible[element_class] = 1;
    return draw_class_in_view(v, element_class, true);
  }
  const Box erased = erased_by([&] { draw_class_in_view(v, element_class, false); });
  // Cleared before the repair, because drawing a structure in the view goes by this flag.
  v->class_visible[element_class] = 0;
  // The classes still shown are drawn again where the hidden one crossed them.
  repair_view(v, erased);
}

// The forms by value: the in/out calls on copies, refused when they left a refusal behind.
bool open_view_at(const char* name, const Point& corner1, const Point& corner2, int16_t background, int16_t border) {
  Point a = corner1, b = corner2;
  open_view(name, a, b, background, border);
  return *last_error().message == '\0';
}

bool zoom_to(const char* name, const Point& corner1, const Point& corner2) {
  Point a = corner1, b = corner2;
  zoom(name, a, b);
  return *last_error().message == '\0';
}

}  // namespace pictor
