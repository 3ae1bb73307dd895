// DRAW ELEMENT: an element stored again as it was read back, header and all, after the same
// checks the DRAW operations make.
#include <cstring>

#include "store/call.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

bool has_nul(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

bool marker_kind(int16_t kind) { return kind >= MARKER_PLUS && kind <= MARKER_NONE; }

bool points_allowed(const ElementBody& b) {
  const Point* points = b.type == POLYLINE ? b.polyline.points : b.curve.points;
  const int16_t count = b.type == POLYLINE ? b.polyline.count : b.curve.count;
  if (!points) return false;
  if (b.type == POLYLINE) return count >= 2 && marker_kind(b.polyline.marker);
  if (b.type == BEZIER) return count == 4;
  return count >= 4;
}

bool payload_allowed(const ElementBody& b) {
  switch (b.type) {
    case MARKER: return marker_kind(b.marker.marker);
    case LINE: return b.line.x1 != b.line.x2 || b.line.y1 != b.line.y2;
    case CIRCLE: return b.circle.radius > 0;
    case ARC: return b.arc.radius > 0;
    case RECT: return b.rect.length > 0 && b.rect.rect_width > 0 && b.rect.corner_radius >= 0;
    case ELLIPSE: return b.ellipse.x_radius > 0 && b.ellipse.y_radius > 0;
    case ARROW: return b.arrow.arrow_height > 0 && b.arrow.arrow_width > 0;
    case POLYLINE:
    case BEZIER:
    case BSPLINE: return points_allowed(b);
    case TEXT:
      return has_nul(b.text.text, TEXT_SIZE) && b.text.text_height >= 0 && b.text.text_width >= 0 &&
             (b.text.text_mode != 1 || b.text.text_height != 0);
    case REF: return has_nul(b.ref.ref_name, NAME_SIZE);
  }
  return false;
}

}  // namespace

bool element_allowed(const ElementBody& b) {
  if (b.type < MARKER || b.type > REF) return false;
  if (b.style < 0 || b.style > 7 || b.interior < 0 || b.interior > 1) return false;
  return payload_allowed(b) && element_finite(b);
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
