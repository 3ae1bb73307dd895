// Exploding: the parts an element is drawn from, as elements of their own that show the same.
#include "kernel/explode.hpp"

#include <cmath>

#include "render/element_transforms.hpp"
#include "kernel/store.hpp"

namespace pictor {

// The two vectors run in parallel: entry k of points_ belongs to body k. The pointer inside the
// stored body is not relied on, as body() replaces it.
void Parts::add(const ElementBody& body, std::vector<Point> points) {
  bodies_.push_back(body);
  points_.push_back(std::move(points));
}

// The returned body borrows its array from this object. It must not outlive the Parts or be passed
// to release_points.
ElementBody Parts::body(size_t k) {
  ElementBody b = bodies_[k];
  if (Point** points = owned_points(b)) *points = points_[k].data();
  return b;
}

namespace {

using Number = decltype(Point::x);

// A part with the header of what it comes from, drawn hollow.
ElementBody part_of(const ElementBody& whole, ElementType type) {
  ElementBody b{};
  b.type = type;
  b.id = whole.id;
  b.color = whole.color;
  // A marker gets the same fixed style and width that complete_header gives it.
  b.style = type == MARKER ? 0 : whole.style;
  b.width = type == MARKER ? 1 : whole.width;
  b.interior = 1;
  return b;
}

void add_line(const ElementBody& whole, const Point& p, const Point& q, Parts& parts) {
  // Repeated points would give a line of no length, which draw_line refuses too, so they yield no
  // part.
  if (p.x == q.x && p.y == q.y) return;
  ElementBody line = part_of(whole, LINE);
  line.line.x1 = p.x;
  line.line.y1 = p.y;
  line.line.x2 = q.x;
  line.line.y2 = q.y;
  parts.add(line);
}

// Lines come first, then markers. A closed polyline of 3 distinct points with a marker gives 3
// lines and 3 markers, 6 parts.
Explosion explode_polyline(const ElementBody& b, Parts& parts) {
  const PolylineData& p = b.polyline;
  for (int k = 0; k + 1 < p.count; ++k) add_line(b, p.points[k], p.points[k + 1], parts);
  if (p.closed && p.count > 0) add_line(b, p.points[p.count - 1], p.points[0], parts);
  if (p.marker != MARKER_NONE)
    for (int k = 0; k < p.count; ++k) {
      ElementBody marker = part_of(b, MARKER);
      marker.marker.marker = p.marker;
      marker.marker.x = p.points[k].x;
      marker.marker.y = p.points[k].y;
      parts.add(marker);
    }
  return Explosion::parts;
}

// The sides and corner arcs the rectangle is drawn with, from its lower right side
// counter-clockwise.
Explosion explode_rect(const ElementBody& b, Parts& parts) {
  const RectData& r = b.rect;
  const double rc = r.corner_radius;
  // Half sizes without the corners. Length 10, width 6 and radius 1 give hx 4 and hy 2: the first
  // side runs at x 5 from y -2 to 2, and its arc about (4, 2) ends at (4, 3), where the next side
  // starts.
  const double hx = r.length / 2.0 - rc, hy = r.rect_width / 2.0 - rc;
  double c = 0, s = 0;
  cos_sin_degrees(r.angle, c, s);
  auto place = [&](double x, double y) {
    Point p;
    p.x = static_cast<Number>(r.x + x * c - y * s);
    p.y = static_cast<Number>(r.y + x * s + y * c);
    return p;
  };
  const double side[4][4] = {{hx + rc, -hy, hx + rc, hy},
                             {hx, hy + rc, -hx, hy + rc},
                             {-hx - rc, hy, -hx - rc, -hy},
                             {-hx, -hy - rc, hx, -hy - rc}};
  const double corner[4][2] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
  for (int k = 0; k < 4; ++k) {
    add_line(b, place(side[k][0], side[k][1]), place(side[k][2], side[k][3]), parts);
    if (rc == 0) continue;
    ElementBody arc = part_of(b, ARC);
    const Point centre = place(corner[k][0], corner[k][1]);
    arc.arc.x = centre.x;
    arc.arc.y = centre.y;
    arc.arc.radius = r.corner_radius;
    // Adding 360 before fmod keeps the start from going negative for angles down to -360. Angle 30
    // at k 3 gives 660, reduced to 300.
    arc.arc.start_angle = static_cast<Number>(std::fmod(r.angle + 90.0 * k + 360.0, 360.0));
    arc.arc.sweep_angle = 90;
    parts.add(arc);
  }
  return Explosion::parts;
}

// Goes one level deep: placed elements are not exploded further. An empty structure succeeds with
// no parts.
Explosion explode_ref(const ElementBody& b, Parts& parts) {
  const Structure* placed = find_structure(b.ref.ref_name);
  if (!placed) return Explosion::none;
  Similarity similarity;
  if (!as_similarity(b.ref.transform, similarity)) return Explosion::not_similar;
  for (const Element* head : placed->class_head)
    for (const Element* e = head; e; e = e->next) {
      ElementBody part = e->body;
      std::vector<Point> points;
      // Parts added before a failure stay in the list, so callers must use it only when the result
      // is Explosion::parts.
      if (!transform_body(part, similarity, points) || !element_allowed(part)) return Explosion::not_finite;
      parts.add(part, std::move(points));
    }
  return Explosion::parts;
}

}  // namespace

Explosion explode_element(const ElementBody& body, Parts& parts) {
  switch (body.type) {
    case POLYLINE: return explode_polyline(body, parts);
    case RECT: return explode_rect(body, parts);
    case REF: return explode_ref(body, parts);
    default: return Explosion::none;
  }
}

}  // namespace pictor
