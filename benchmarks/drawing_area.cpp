// Building the scene with Pictor's own operations, as a program would.
#include "benchmarks/drawing_area.hpp"

#include "input/pick.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "qv/machine.hpp"

using namespace pictor;

namespace bench {

namespace {

constexpr int16_t CYAN = 6;

// Sets every attribute afresh for each item, so none carries over from the item before, and relies
// on store_structure having opened the structure.
void add(const Item& item) {
  set_color(item.color);
  set_text_color(item.color);
  set_line_style(item.style);
  set_line_width(item.width);
  set_interior_style(1);
  switch (item.kind) {
    case Kind::line: return draw_line(item.a, item.b);
    case Kind::circle: return draw_circle(item.a, item.radius);
    case Kind::arc: return draw_arc(item.a, item.radius, item.start, item.sweep);
    case Kind::marker: return draw_marker(item.marker, item.a);
    case Kind::label: return draw_text(0, item.a, item.text, 0, 0, 0);
    case Kind::filled_rect:
      // Overrides the style 1 set above for this rectangle alone; the next call puts 1 back. The
      // item's radius and size serve as the rectangle's two side lengths.
      set_interior_style(0);
      return draw_rectangle(item.a, item.radius, item.size, 0, 0);
    case Kind::polyline: return draw_polyline(MARKER_NONE, 0, POLYLINE_POINTS, item.points);
    case Kind::reference: return draw_reference(PART, item.a, item.start, item.size);
  }
}

}  // namespace

void store_structure(const char* name, const std::vector<Item>& items) {
  open_structure(name);
  for (size_t i = 0; i < items.size(); ++i) {
    set_element_id(static_cast<int32_t>(i));
    add(items[i]);
  }
  close_structure(name);
}

void open_drawing_area(const Scene& scene) {
  close_graphics();
  qv::platform::reset_machine();
  open_graphics();
  Point lower_left{0.25, 0.05};
  Point upper_right{1, 0.75};
  open_view(GRAPHIC_VIEW, lower_left, upper_right, CYAN, 0);
  // The part is stored first because reference items in the scene name it, and posting the drawing
  // then finds it complete.
  store_structure(PART, scene.part);
  // Stored before it is posted, so that posting draws it once.
  store_structure(DRAWING, scene.items);
  post_structure_to_view(DRAWING, GRAPHIC_VIEW);
}

Mapping drawing_area_mapping() {
  DeviceInfo info{};
  inquire_display(info);
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(GRAPHIC_VIEW, viewport_min, viewport_max, window_min, window_max);
  Mapping m{};
  m.width = info.max_x + 1;
  m.height = info.max_y + 1;
  // NDC y runs to ndc_height rather than 1, so y needs its own factor, while x is multiplied by
  // max_x directly. With max_x = 639, a viewport from 0.25 to 1 gives left = 159 (159.75 cut off)
  // and right = 639.
  const double pixels_per_ndc_y = info.max_y / static_cast<double>(info.ndc_height);
  m.left = static_cast<int>(viewport_min.x * static_cast<double>(info.max_x));
  m.right = static_cast<int>(viewport_max.x * static_cast<double>(info.max_x));
  m.bottom = static_cast<int>(info.max_y - viewport_min.y * pixels_per_ndc_y);
  m.top = static_cast<int>(info.max_y - viewport_max.y * pixels_per_ndc_y);
  // With left 159, right 639 and a window from -50 to 50, the scale is 480 / 100 = 4.8 and the
  // offset 159 + 240 = 399, the pixel of world x = 0.
  m.x_scale = (m.right - m.left) / (static_cast<double>(window_max.x) - window_min.x);
  m.x_offset = m.left - window_min.x * m.x_scale;
  // Negative because world y grows upwards and pixel rows downwards; the offset ties the window's
  // lower edge to the bottom row.
  m.y_scale = -(m.bottom - m.top) / (static_cast<double>(window_max.y) - window_min.y);
  m.y_offset = m.bottom - window_min.y * m.y_scale;
  return m;
}

bool pick_drawing_area(const Point& world, InputResponse& response) {
  View* view = find_view(GRAPHIC_VIEW);
  current().renderer.current_view = view;
  select_view_transform();
  current().pick.pick_point = world;
  current().pick.local_pick_point = world;
  // The aperture in world units: a window width of 100 over a viewport width of 0.75, times 0.008,
  // is about 1.07.
  current().pick.pick_aperture = static_cast<double>(view->window_width / double{view->viewport_width} * 0.008);
  NameSet every_type = 0;
  name_set_fill(every_type);
  const bool hit = pick_in_view(every_type, response);
  free_pick_list();
  return hit;
}

}  // namespace bench
