// Reading a structure back: how many elements it holds, and one element by its position in
// the order the structure is drawn.
#include "kernel/call.hpp"
#include "kernel/instance.hpp"
#include "kernel/store.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

// Elements being erased or not yet stored are no part of the structure.
bool held(const Element& e) { return e.vis == 1 && e.del == 0; }

}  // namespace

int16_t inquire_element_count(const char* structure, int32_t& count) {
  const Call call("INQUIRE ELEMENT COUNT");
  if (call.refused()) return 0;
  const Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in INQUIRE ELEMENT COUNT does not exist", structure);
    return 0;
  }
  int32_t n = 0;
  for (const Element* first : s->class_head)
    for (const Element* e = first; e; e = e->next) n += held(*e);
  count = n;
  return 1;
}

int16_t inquire_element(const char* structure, int32_t position, ElementEntry& entry) {
  const Call call("INQUIRE ELEMENT");
  if (call.refused()) return 0;
  const Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in INQUIRE ELEMENT does not exist", structure);
    return 0;
  }
  int32_t n = 0;
  for (int16_t element_class = 0; element_class < 3; ++element_class)
    for (const Element* e = s->class_head[element_class]; e; e = e->next) {
      if (!held(*e) || n++ != position) continue;
      entry.element_class = element_class;
      entry.element = e->body;
      if (Point** points = owned_points(entry.element)) {
        std::vector<Point>& copy = current().walks.element_points;
        copy.assign(*points, *points + point_count(entry.element));
        *points = copy.data();
      }
      return 1;
    }
  report_error("Position in INQUIRE ELEMENT is out of range", "");
  return 0;
}

}  // namespace pictor
