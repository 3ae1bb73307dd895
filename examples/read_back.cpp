// Reading a drawing back element by element: each one's type, id and attributes, and the
// values of one of them.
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
  int32_t counts[3] = {};
  uint32_t removals = 0;
  inquire_element_counts("PLAN", counts, removals);
  std::printf("PLAN holds %d elements\n", static_cast<int>(counts[0] + counts[1] + counts[2]));
  // The walk gives them in the order they are drawn: geometry, then texts, then references.
  ElementBody e{};
  int position = 0;
  for (int16_t mode = 0; inquire_elements(mode, "PLAN", e); mode = 1, ++position) {
    std::printf("%d: %s %d, colour %d, style %d, width %d\n", position, TYPE_NAMES[e.type], static_cast<int>(e.id),
                e.color, e.style, e.width);
  }
  // One element's values: the last of the geometry class, the polyline.
  if (inquire_element("PLAN", CLASS_GEOMETRY, -1, e) && e.type == POLYLINE)
    for (int16_t k = 0; k < e.polyline.count; ++k)
      std::printf("   point (%.0f, %.0f)\n", e.polyline.points[k].x, e.polyline.points[k].y);
  close_graphics();
  return 0;
}
