// The commands of the main menu (Points, Delete, Undo, Redo), the dispatch of every command
// by its code and of the editing keys, and what adding a result means.
#include <cmath>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

bool new_element() {
  // Ids are never handed out twice: past the largest there is none left to give.
  if (demo.next_id == INT32_MAX) {
    refuse("No element id is left");
    return false;
  }
  set_element_id(demo.next_id++);
  demo.changed = true;
  return true;
}

void add_segment(const Point& from, const Point& to) {
  if (!qv::finite(from) || !qv::finite(to)) return refuse("Line out of range");
  if (from.x == to.x && from.y == to.y) return refuse("Line of no length");
  if (!new_element()) return;
  draw_line(from, to);
}

void add_circle(const Point& centre, float radius) {
  if (!qv::finite(centre) || !std::isfinite(radius)) return refuse("Circle out of range");
  if (!new_element()) return;
  draw_circle(centre, radius);
}

bool marked_point(bool last, Point& p) {
  if (!point_step(last, p)) return false;
  set_element_id(TEMPORARY_ID);
  draw_marker(MARKER_PLUS, p);
  demo.marking = true;
  return true;
}

void remove_marks() {
  set_element_id(0);
  delete_element(DRAWING, TEMPORARY_ID);
  demo.marking = false;
}

void undo_command() {
  if (!undo()) refuse("Nothing to undo");
}

void redo_command() {
  if (!redo()) refuse("Nothing to redo");
}

bool editing_key() {
  if (demo.response.type != KEY) return false;
  switch (demo.response.key) {
    case KEY_UNDO: undo_command(); return true;
    case KEY_REDO: redo_command(); return true;
    case KEY_SAVE: save_command(); return true;
    default: return false;
  }
}

void place_points() {
  demo.return_menu = demo.current_menu;
  while (point_step(false, demo.pt1)) {
    if (!new_element()) continue;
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
    case UNDO: undo_command(); break;
    case REDO: redo_command(); break;
    case 25: circle_centre_radius(); break;
    case 26: arc_centre_start_end(); break;
    case 27: rectangle_two_corners(); break;
    case 28: polyline_points(); break;
    case 29: text_at_point(); break;
    case SAVE: save_command(); break;
    case SAVE_AS: save_as_command(); break;
    default: return false;
  }
  return true;
}

}  // namespace qv::demo
