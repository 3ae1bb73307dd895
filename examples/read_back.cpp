// Reading a drawing back element by element: each one's class, type, id and attributes, and
// the values of one of them.
#include <cstdio>

#include <qv/pictor.hpp>

using namespace pictor;

int main() {
  open_graphics();
  open_structure("PLAN");
  set_element_id(1);
  set_color(4);
  draw_line({0, 0}, {30, 0});
  set_element_id(2);
  draw_text(1, {0, 5}, "wall", 3, 0, 0);
  set_element_id(3);
  const Point outline[] = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
  set_line_style(1);
  draw_polyline(MARKER_NONE, 1, 4, outline);
  close_structure("PLAN");

  const char* const TYPE_NAMES[] = {"marker", "line", "circle", "arc", "rectangle", "ellipse",
                                    "arrow", "polyline", "bezier", "bspline", "text", "reference"};
  int32_t count = 0;
  inquire_element_count("PLAN", count);
  std::printf("PLAN holds %d elements\n", static_cast<int>(count));
  for (int32_t i = 0; i < count; ++i) {
    ElementEntry entry{};
    inquire_element("PLAN", i, entry);
    const ElementBody& e = entry.element;
    std::printf("%d: %s %d, class %d, colour %d, style %d, width %d\n", static_cast<int>(i), TYPE_NAMES[e.type],
                static_cast<int>(e.id), entry.element_class, e.color, e.style, e.width);
    if (e.type == POLYLINE)
      for (int16_t k = 0; k < e.polyline.count; ++k)
        std::printf("   point (%.0f, %.0f)\n", e.polyline.points[k].x, e.polyline.points[k].y);
  }
  close_graphics();
  return 0;
}
