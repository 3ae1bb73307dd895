// The commands of the main menu (Points, Delete), the dispatch of every construction command
// by its code, and what adding a result means.
#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

void new_element() {
  set_element_id(demo.next_id++);
  demo.changed = true;
}

void add_segment(const Point& from, const Point& to) {
  if (!qv::finite(from) || !qv::finite(to)) return refuse("Line out of range");
  if (from.x == to.x && from.y == to.y) return refuse("Line of no length");
  new_element();
  draw_line(from, to);
}

void place_points() {
  demo.return_menu = demo.current_menu;
  while (point_step(false, demo.pt1)) {
    new_element();
    draw_marker(MARKER_PLUS, demo.pt1);
  }
}

// Every element with the picked one's id goes: all the markers of "3 points" at once.
void delete_elements() {
  ElementBody element;
  Point at;
  while (pick_any("Pick element to delete", element, at)) {
    delete_element(DRAWING, element.id);
    demo.changed = true;
  }
}

bool run_command(int16_t code) {
  switch (code) {
    case 3: circle_three_points(); break;
    case 4: circle_tangent_line_through_point(); break;
    case 5: circle_tangent_line_through_two_points(); break;
    case 6: circle_tangent_two_lines_with_radius(); break;
    case 7: circle_tangent_two_lines_through_point(); break;
    case 8: circle_tangent_three_lines(); break;
    case 9: circle_tangent_two_circles(); break;
    case 11: circle_tangent_circle_and_line(); break;
    case 12: line_two_points(); break;
    case 13: line_at_angle(0); break;
    case 14: line_at_angle(90); break;
    case 15: parallel_lines(); break;
    case 16: perpendicular_lines(); break;
    case 18: line_tangent_to_circle(); break;
    case 19: line_tangent_to_two_circles(); break;
    case 20: place_points(); break;
    case 21: delete_elements(); break;
    default: return false;
  }
  return true;
}

}  // namespace qv::demo
