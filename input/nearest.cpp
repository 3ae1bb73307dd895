// FIND ELEMENTS NEAR and AROUND: the elements whose drawn outline, or whose extent, passes near
// a point, nearest first.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "input/probe.hpp"
#include "store/call.hpp"
#include "render/element_transforms.hpp"
#include "render/walk_path.hpp"
#include "render/bounds.hpp"
#include "render/budget.hpp"
#include "qv/pictor.hpp"
#include "qv/pictor_snap.hpp"

namespace pictor {

namespace {

// Worked in units of the segment's larger extent and without rebuilding the nearest point, so
// that a segment as long as doubles reach neither overflows nor loses the distance across it.
double segment_distance(const Point& p, const Point& a, const Point& b) {
  const double dx = double{b.x} - a.x, dy = double{b.y} - a.y;
  const double px = double{p.x} - a.x, py = double{p.y} - a.y;
  const double scale = std::max(std::fabs(dx), std::fabs(dy));
  if (!(scale > 0)) return std::hypot(px, py);
  const double ux = dx / scale, uy = dy / scale;
  const double along = px / scale * ux + py / scale * uy;
  if (along <= 0) return std::hypot(px, py);
  if (along >= ux * ux + uy * uy) return std::hypot(double{p.x} - b.x, double{p.y} - b.y);
  return std::fabs(px * uy - py * ux) / std::hypot(ux, uy);
}

// Round the circle to the arc when the point's direction lies on it, else to its nearer end.
double arc_distance(const Point& p, const ArcData& a) {
  const double dx = double{p.x} - a.x, dy = double{p.y} - a.y;
  double start = a.start_angle, sweep = a.sweep_angle;
  if (sweep < 0) start += sweep, sweep = -sweep;
  double along = std::fmod(std::atan2(dy, dx) * 180 / std::numbers::pi - start, 360.0);
  if (along < 0) along += 360;
  if (sweep >= 360 || along <= sweep) return std::fabs(std::hypot(dx, dy) - a.radius);
  double distance = INFINITY;
  for (double end : {start, start + sweep}) {
    double c = 0, s = 0;
    cos_sin_degrees(end, c, s);
    distance = std::min(distance, std::hypot(dx - a.radius * c, dy - a.radius * s));
  }
  return distance;
}

// 0 inside the box, else the way to its nearest edge.
double text_distance(const Point& p, const ElementBody& text) {
  const std::array<Point, 4> box = text_box(text);
  const double ux = double{box[1].x} - box[0].x, uy = double{box[1].y} - box[0].y;
  const double vx = double{box[3].x} - box[0].x, vy = double{box[3].y} - box[0].y;
  const double px = double{p.x} - box[0].x, py = double{p.y} - box[0].y;
  const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
  const double u = u2 > 0 ? (px * ux + py * uy) / u2 : 0;
  const double v = v2 > 0 ? (px * vx + py * vy) / v2 : 0;
  if (u >= 0 && u <= 1 && v >= 0 && v <= 1) return 0;
  double distance = INFINITY;
  for (int k = 0; k < 4; ++k) distance = std::min(distance, segment_distance(p, box[k], box[(k + 1) % 4]));
  return distance;
}

double outline_distance(const ElementBody& b, const Point& p) {
  switch (b.type) {
    case MARKER: return std::hypot(double{p.x} - b.marker.x, double{p.y} - b.marker.y);
    case LINE: return segment_distance(p, {b.line.x1, b.line.y1}, {b.line.x2, b.line.y2});
    case CIRCLE: return std::fabs(std::hypot(double{p.x} - b.circle.x, double{p.y} - b.circle.y) - b.circle.radius);
    case ARC: return arc_distance(p, b.arc);
    case TEXT: return text_distance(p, b);
    default: {
      double distance = INFINITY;
      probe_chords(b, [&](const Point& a, const Point& c) { distance = std::min(distance, segment_distance(p, a, c)); });
      return distance;
    }
  }
}

struct Near {
  double distance;
  uint64_t order;  // where it is drawn: later ones larger
  const Structure* structure;
  const Element* element;
};

// The elements whose outline passes within the aperture of the point, or with `around` whose
// extent does, nearest outline first; `operation` names the call in its refusals.
int32_t elements_near(const std::string& operation, const char* view_name, const Point& point, double aperture,
                      NameSet filter, ElementHit* hits, int32_t room, bool around) {
  const auto refuse = [](const std::string& message, const char* name) {
    return report_error(message.c_str(), name), 0;
  };
  View* view = find_open_view(view_name, operation.c_str());
  if (!view) return 0;
  if (!qv::finite(point) || !(aperture >= 0) || !std::isfinite(aperture))
    return refuse("The point or aperture specified in " + operation + " is not valid", "");
  if (room > 0 && !hits) return refuse("Room in " + operation + " is missing", "");
  ViewInUse in_use(*view);
  DrawingPass pass;
  const double reach = aperture / std::min(double{view->x_scale}, double{view->y_scale});
  if (!std::isfinite(reach)) return 0;
  std::vector<Near> found;
  std::vector<const Element*> candidates;
  uint64_t rank = 0;
  for (PostedEntry* posted = view->posted; posted; posted = posted->next, ++rank) {
    Structure& s = *posted->structure;
    if (!s.pickable || !s.visible) continue;
    PathStep step(&s);  // a reference back to s is not entered
    search_candidates(s, {point.x, point.y, point.x, point.y}, reach, candidates);
    for (const Element* e : candidates) {
      if (!searchable(*view, *e, filter)) continue;
      const ElementBody body = e->body;
      if (body.type != REF && !extent_near_point(element_extent(body), point, reach)) continue;
      const double d = outline_distance(body, point);
      if (d <= reach || (around && body.type != REF))
        found.push_back({d, rank << 40 | uint64_t(class_of_type(body.type)) << 32 | e->seq, &s, e});
    }
  }
  std::sort(found.begin(), found.end(), [](const Near& a, const Near& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.order > b.order;
  });
  for (size_t k = 0; k < found.size() && k < size_t(std::max(room, 0)); ++k) {
    ElementHit& hit = hits[k];
    std::memcpy(hit.structure, found[k].structure->name, NAME_SIZE);
    hit.element_class = class_of_type(found[k].element->body.type);
    hit.distance = found[k].distance;
    hit.element = found[k].element->body;
  }
  return int32_t(std::min<size_t>(found.size(), INT32_MAX));
}

}  // namespace

int32_t find_elements_near(const char* view, const Point& point, double aperture, NameSet filter, ElementHit* hits,
                           int32_t room) {
  const Call call("FIND ELEMENTS NEAR");
  if (call.refused()) return 0;
  return elements_near("FIND ELEMENTS NEAR", view, point, aperture, filter, hits, room, false);
}

int32_t find_elements_around(const char* view, const Point& point, double aperture, NameSet filter, ElementHit* hits,
                             int32_t room) {
  const Call call("FIND ELEMENTS AROUND");
  if (call.refused()) return 0;
  return elements_near("FIND ELEMENTS AROUND", view, point, aperture, filter, hits, room, true);
}

}  // namespace pictor
