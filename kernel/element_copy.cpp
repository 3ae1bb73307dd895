// DRAW ELEMENT: an element stored again as it was read back, header and all, after the same
// checks the DRAW operations make.
#include "store/call.hpp"
#include "kernel/instance.hpp"
#include "store/element_kind.hpp"
#include "qv/pictor.hpp"

namespace pictor {

bool element_allowed(const ElementBody& b) {
  const ElementKind* kind = element_kind(b.type);
  if (!kind) return false;
  if (b.style < 0 || b.style > 7 || b.interior < 0 || b.interior > 1) return false;
  return kind->valid(b) && kind->finite(b);
}

void draw_element(const ElementBody& element) {
  const Call call("DRAW ELEMENT");
  if (call.refused()) return;
  Structure* s = current().store.current_structure;
  if (!s) return report_error("No structure open in DRAW ELEMENT", "");
  if (!element_allowed(element)) return report_error("Invalid element specified in DRAW ELEMENT", "");
  ElementBody body = element;
  if (owned_points(body) && !copy_point_array(body, point_count(element), *owned_points(body))) return;
  store_element(s, body, class_of_type(body.type));
}

}  // namespace pictor
