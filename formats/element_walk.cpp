// The walks of structures and elements that the drawing file, SVG and DXF writers share.
#include "formats/element_walk.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "qv/pictor.hpp"
#include "kernel/walk_path.hpp"
#include "render/render.hpp"

namespace pictor {

bool structures_reached(Structure* root, const char* operation, std::vector<const Structure*>& order) {
  struct Step {
    Structure* structure;
    const Element* next_ref;
  };
  std::vector<const Structure*> seen{root};
  std::vector<Step> path{{root, root->class_head[CLASS_REFERENCE]}};
  while (!path.empty()) {
    Step& top = path.back();
    if (!top.next_ref) {
      order.push_back(top.structure);
      path.pop_back();
      continue;
    }
    const char* name = top.next_ref->body.ref.ref_name;
    top.next_ref = top.next_ref->next;
    Structure* target = find_structure(name);
    if (!target) {
      const std::string message = std::string("Structure referenced in ") + operation + " does not exist";
      report_error(message.c_str(), name);
      return false;
    }
    if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
    seen.push_back(target);
    path.push_back({target, target->class_head[CLASS_REFERENCE]});
  }
  return true;
}

void for_each_element(const Structure& structure, const std::function<void(const ElementBody&)>& visit) {
  for (int c = 0; c < 3; ++c)
    for (const Element* e = structure.class_head[c]; e; e = e->next)
      if (!e->del) visit(e->body);
}

void for_each_placed_element(const Structure& structure, const uint8_t shown[3], const Transform* placement,
                             const std::function<void(const ElementBody&)>& visit) {
  PathStep step(&structure);
  if (!step.entered()) return;
  for (int16_t c = 0; c < 3; ++c) {
    if (!shown[c]) continue;
    for (const Element* e = structure.class_head[c]; e; e = e->next) {
      if (e->del) continue;
      if (c == CLASS_REFERENCE) {
        const Structure* placed = find_structure(e->body.ref.ref_name);
        if (!placed || !placed->visible) continue;
        Transform t = e->body.ref.transform;
        if (placement) compose_transform(t, t, *placement);
        for_each_placed_element(*placed, shown, &t, visit);
        continue;
      }
      ElementBody copy = e->body;
      if (placement) transform_element(copy, *placement);
      visit(copy);
    }
  }
}

namespace {

// Points whose bounding box is the element's.
void extreme_points(const ElementBody& e, const std::function<void(const Point&)>& point) {
  auto turned = [](const Point& c, double x, double y, double degrees) {
    const double a = degrees * RADIANS_PER_DEGREE;
    return Point{float(c.x + x * std::cos(a) - y * std::sin(a)), float(c.y + x * std::sin(a) + y * std::cos(a))};
  };
  switch (e.type) {
    case MARKER: return point({e.marker.x, e.marker.y});
    case LINE:
      point({e.line.x1, e.line.y1});
      return point({e.line.x2, e.line.y2});
    case CIRCLE: {
      const CircleData& c = e.circle;
      point({c.x - c.radius, c.y - c.radius});
      return point({c.x + c.radius, c.y + c.radius});
    }
    case ARC: {
      const ArcData& a = e.arc;
      float start = a.start_angle, sweep = a.sweep_angle;
      const float end = normalize_arc(start, sweep);
      const Point c{a.x, a.y};
      point(turned(c, a.radius, 0, start));
      point(turned(c, a.radius, 0, end));
      // The quarter points the arc passes.
      for (double q = std::ceil(start / 90.0) * 90; q < end && q < start + 360; q += 90)
        point(turned(c, a.radius, 0, q));
      return;
    }
    case RECT: {
      const RectData& r = e.rect;
      const Point c{r.x, r.y};
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) point(turned(c, sx * r.length / 2.0, sy * r.rect_width / 2.0, r.angle));
      return;
    }
    case ELLIPSE: {
      const EllipseData& l = e.ellipse;
      const double a = l.angle * RADIANS_PER_DEGREE;
      const double dx = std::hypot(l.x_radius * std::cos(a), l.y_radius * std::sin(a));
      const double dy = std::hypot(l.x_radius * std::sin(a), l.y_radius * std::cos(a));
      point({float(l.x - dx), float(l.y - dy)});
      return point({float(l.x + dx), float(l.y + dy)});
    }
    case ARROW: {
      const Point tip{e.arrow.x, e.arrow.y};
      Point left, right;
      arrow_base(tip, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle, left, right);
      point(tip);
      point(left);
      return point(right);
    }
    case POLYLINE:
      for (int i = 0; i < e.polyline.count; ++i) point(e.polyline.points[i]);
      return;
    // A curve lies within the hull of its control points.
    case BEZIER:
    case BSPLINE:
      for (int i = 0; i < e.curve.count; ++i) point(e.curve.points[i]);
      return;
    case TEXT: {
      const TextData& t = e.text;
      const Point origin{t.x, t.y};
      if (t.text_mode == 0) return point(origin);
      // The cells along the baseline, from the descenders to the capitals.
      const double length = std::strlen(t.text) * double(t.text_width);
      for (double along : {0.0, length})
        for (double up : {-3.0 / 8 * t.text_height, double(t.text_height)}) point(turned(origin, along, up, t.angle));
      return;
    }
  }
}

}  // namespace

bool structure_extents(const Structure& structure, Point& lower_left, Point& upper_right) {
  bool found = false;
  const uint8_t every_class[3] = {1, 1, 1};
  for_each_placed_element(structure, every_class, nullptr, [&](const ElementBody& e) {
    if (!element_finite(e)) return;
    extreme_points(e, [&](const Point& p) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
      if (!found) {
        lower_left = upper_right = p;
        found = true;
        return;
      }
      lower_left = {std::min(lower_left.x, p.x), std::min(lower_left.y, p.y)};
      upper_right = {std::max(upper_right.x, p.x), std::max(upper_right.y, p.y)};
    });
  });
  return found;
}

double drawing_size(const Point& lower_left, const Point& upper_right, bool found) {
  constexpr double NEW_WINDOW_WIDTH = 100;
  if (!found) return NEW_WINDOW_WIDTH;
  const double size = std::max(double(upper_right.x) - lower_left.x, double(upper_right.y) - lower_left.y);
  return size > 0 && std::isfinite(size) ? size : NEW_WINDOW_WIDTH;
}

}  // namespace pictor
