// The commands of the main menu (Points, Delete, Undo, Redo), the dispatch of every command
// by its code and of the editing keys, and what adding a result means.
#include <cmath>
#include <string>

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

void add_circle(const Point& centre, double radius) {
  if (!qv::finite(centre) || !std::isfinite(radius)) return refuse("Circle out of range");
  if (!new_element()) return;
  draw_circle(centre, radius);
}

void note_change(int32_t changed) {
  if (changed > 0) {
    demo.changed = true;
    return;
  }
  const ErrorReport why = last_error();
  refuse(why.message[0] ? std::string(why.message) : std::string("Nothing changed"));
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
  const MenuItem* item = item_on_key(demo.response.key);
  if (!item) return false;
  item->run();
  return true;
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
  const MenuItem* item = item_of_code(static_cast<Code>(code));
  if (!item || !item->run) return false;
  item->run();
  return true;
}

}  // namespace qv::demo
