// SELECT ELEMENTS: the elements wholly inside a box (a window) or touching it as well (a
// crossing), in drawing order.
#include <algorithm>
#include <cstring>
#include <vector>

#include "input/probe.hpp"
#include "store/call.hpp"
#include "render/walk_path.hpp"
#include "render/bounds.hpp"
#include "render/budget.hpp"
#include "render/render.hpp"
#include "qv/pictor.hpp"
#include "store/element_kind.hpp"

namespace pictor {

namespace {

bool inside(const Box& b, const Box& area) {
  return area.min_x <= b.min_x && b.max_x <= area.max_x && area.min_y <= b.min_y && b.max_y <= area.max_y;
}

// A text's box meets the area where one of its edges does, or where it holds the area whole.
bool text_touches(const ElementBody& text, const Box& area) {
  const std::array<Point, 4> box = text_box(text);
  for (int k = 0; k < 4; ++k)
    if (segment_meets(box[k], box[(k + 1) % 4], area)) return true;
  const double cx = (double{area.min_x} + area.max_x) / 2, cy = (double{area.min_y} + area.max_y) / 2;
  int turns = 0;
  for (int k = 0; k < 4; ++k) {
    const Point& a = box[k];
    const Point& b = box[(k + 1) % 4];
    const double cross = (double{b.x} - a.x) * (cy - a.y) - (double{b.y} - a.y) * (cx - a.x);
    turns += cross >= 0 ? 1 : -1;
  }
  return turns == 4 || turns == -4;
}

bool holds(const Box& area, const Point& p) {
  return area.min_x <= p.x && p.x <= area.max_x && area.min_y <= p.y && p.y <= area.max_y;
}

// For an element whose extent, widened against rounding, reaches past the area's edge: whether
// what it draws lies inside all the same.
bool wholly_inside(const ElementBody& body, const Box& area) {
  switch (body.type) {
    case MARKER: return holds(area, {body.marker.x, body.marker.y});
    case LINE: return holds(area, {body.line.x1, body.line.y1}) && holds(area, {body.line.x2, body.line.y2});
    case CIRCLE: {
      const CircleData& c = body.circle;
      return area.min_x <= c.x - c.radius && c.x + c.radius <= area.max_x && area.min_y <= c.y - c.radius &&
             c.y + c.radius <= area.max_y;
    }
    case TEXT: {
      if (body.text.text_mode == 0) return holds(area, {body.text.x, body.text.y});
      const std::array<Point, 4> box = text_box(body);
      return std::all_of(box.begin(), box.end(), [&](const Point& p) { return holds(area, p); });
    }
    case REF: return false;  // its extent is all there is to go by
    default: {
      bool all = true, any = false;
      probe_chords(body, [&](const Point& p, const Point& q) {
        any = true;
        all = all && holds(area, p) && holds(area, q);
      });
      return any && all;
    }
  }
}

bool touches(const ElementBody& body, const Box& area) {
  if (body.type == TEXT) return text_touches(body, area);
  if (body.type == MARKER) return false;  // its point lies inside, or it does not touch
  // Most of the elements whose box meets the area pass beside it, as a circle round it does.
  const ElementKind* kind = element_kind(body.type);
  if (kind && kind->may_meet && !kind->may_meet(body, area)) return false;
  bool met = false;
  probe_chords(body, [&](const Point& p, const Point& q) { met = met || segment_meets(p, q, area); });
  return met;
}

}  // namespace

int32_t select_elements(const char* view_name, const Point& corner1, const Point& corner2, bool crossing,
                        NameSet filter, ElementHit* hits, int32_t room) {
  const Call call("SELECT ELEMENTS");
  if (call.refused()) return 0;
  View* view = find_open_view(view_name, "SELECT ELEMENTS");
  if (!view) return 0;
  if (!qv::finite(corner1) || !qv::finite(corner2))
    return report_error("The corners specified in SELECT ELEMENTS are not finite", ""), 0;
  if (room > 0 && !hits) return report_error("Room in SELECT ELEMENTS is missing", ""), 0;
  Box area;
  area.take(corner1.x, corner1.y);
  area.take(corner2.x, corner2.y);
  ViewInUse in_use(*view);
  DrawingPass pass;
  int64_t count = 0;
  std::vector<const Element*> candidates;
  for (PostedEntry* posted = view->posted; posted; posted = posted->next) {
    Structure& s = *posted->structure;
    if (!s.pickable || !s.visible) continue;
    PathStep step(&s);
    search_candidates(s, area, 0, candidates);
    for (const Element* e : candidates) {
      if (!searchable(*view, *e, filter)) continue;
      const ElementBody body = e->body;
      const Extent extent = element_extent(body);
      const Box box = extent_box(extent);
      if (box.empty() && extent.closed) continue;
      const bool taken = extent.closed && (inside(box, area) || (box.meets(area) && wholly_inside(body, area)));
      if (!taken && !(crossing && (!extent.closed || box.meets(area)) && touches(body, area))) continue;
      if (count < room) {
        ElementHit& hit = hits[count];
        std::memcpy(hit.structure, s.name, NAME_SIZE);
        hit.element_class = class_of_type(body.type);
        hit.distance = 0;
        hit.element = body;
      }
      ++count;
    }
  }
  return int32_t(std::min<int64_t>(count, INT32_MAX));
}

}  // namespace pictor
