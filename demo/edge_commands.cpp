// The commands that cut, carry and join lines, arcs and circles: offset, trim, extend, fillet,
// chamfer and break, over Sextan's editing calls. What a command changes keeps its id and its
// place; what it adds takes the next id.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;
using sextan::Edge;
using sextan::EditStatus;

// False for every other type, with `edge` left as it was, so a caller that ignores the result must
// look at the element's type before it uses the edge.
bool edge_of(const ElementBody& e, Edge& edge) {
  switch (e.type) {
    case LINE: edge = sextan::segment_edge(first_of(e.line), second_of(e.line)); return true;
    case CIRCLE: edge = sextan::circle_edge(centre_of(e.circle), e.circle.radius); return true;
    case ARC:
      edge = sextan::arc_edge({e.arc.x, e.arc.y}, e.arc.radius, e.arc.start_angle, e.arc.sweep_angle);
      return true;
    default: return false;
  }
}

// A polyline gives one segment per neighbouring pair of points: 4 points give 3 edges, and a 4th
// from the last point back to the first when it is closed. With only 2 points the closing edge
// would lie on the first one, so it is left out. Types other than these four add nothing.
void add_edges_of(const ElementBody& e, std::vector<Edge>& edges) {
  if (Edge edge; edge_of(e, edge)) return edges.push_back(edge);
  if (e.type != POLYLINE) return;
  const PolylineData& p = e.polyline;
  for (int16_t i = 0; i + 1 < p.count; ++i) edges.push_back(sextan::segment_edge(p.points[i], p.points[i + 1]));
  if (p.closed && p.count > 2) edges.push_back(sextan::segment_edge(p.points[p.count - 1], p.points[0]));
}

// The new body starts as a copy of `like`, so its id and whatever else is not overwritten here
// carry over. That is what lets `replace` find the element to change; `add` puts a new id in its
// place.
ElementBody element_of(const Edge& edge, const ElementBody& like) {
  ElementBody b = like;
  b.interior = 1;
  if (edge.kind == sextan::EDGE_SEGMENT) {
    b.type = LINE;
    b.line = {edge.a.x, edge.a.y, edge.b.x, edge.b.y};
  } else if (edge.kind == sextan::EDGE_CIRCLE) {
    b.type = CIRCLE;
    b.circle = {edge.centre.x, edge.centre.y, edge.radius};
  } else {
    b.type = ARC;
    b.arc = {edge.centre.x, edge.centre.y, edge.radius, edge.start, edge.sweep};
  }
  return b;
}

namespace {

constexpr int16_t MOST_POINTS = 32767;  // a polyline's count is 16-bit

NameSet types_of(std::initializer_list<int16_t> types) {
  NameSet set = 0;
  for (int16_t t : types) name_set_add(set, t);
  return set;
}

// The edges of the chosen elements (none chosen: of every element), but for those of `except`.
std::vector<Edge> edges_of(const std::vector<int32_t>& chosen, int32_t except) {
  // Emptiness is judged on the chosen ids, not on what is found: if the only chosen id is
  // `except`, the result is no edges at all, not those of every element.
  std::vector<int32_t> ids = chosen;
  std::sort(ids.begin(), ids.end());  // a large drawing meets each id once, in one search
  std::vector<Edge> edges;
  ElementBody e;
  // Mode 0 starts the walk through the drawing and mode 1 goes on from there, until the inquiry
  // returns false.
  for (int16_t mode = 0; inquire_elements(mode, DRAWING, e); mode = 1) {
    // The element being edited is skipped, or it would serve as a cutter or boundary for itself.
    if (e.id == except) continue;
    if (ids.empty() || std::binary_search(ids.begin(), ids.end(), e.id)) add_edges_of(e, edges);
  }
  return edges;
}

const NameSet EDGES = types_of({LINE, CIRCLE, ARC});
const NameSet EDGES_AND_POLYLINES = types_of({LINE, CIRCLE, ARC, POLYLINE});

// The element, where it was picked, and its edge. The edge is filled only for a line, circle or
// arc; after picking a polyline or rectangle it still holds what was there before, so the commands
// branch on the type first.
struct Picked {
  ElementBody element;
  Point at;
  Edge edge;
};

// False when the prompt step gives no pick, which ends the calling command's loop. `types` limits
// what can be picked, and so decides whether `picked.edge` can be relied on.
bool pick_edge(const char* prompt, NameSet types, Picked& picked) {
  if (!prompt_step(set_of(PICK), types, prompt)) return false;
  picked.element = demo.response.pick.element;
  picked.at = demo.response.pick.pick_point;
  edge_of(picked.element, picked.edge);
  return true;
}

std::vector<Point> points_of(const PolylineData& p) { return {p.points, p.points + p.count}; }

void replace(const ElementBody& body) { note_change(replace_elements(DRAWING, 1, &body)); }

// Taken by value because the id is overwritten. `new_element` has to come first: the id used is
// the one just below `next_id` after that call, so when `next_id` is then 8 the element gets 7. If
// it returns false, nothing is drawn.
void add(ElementBody body) {
  if (!new_element()) return;
  body.id = demo.next_id - 1;
  draw_element(body);
}

// The element replaced by the first of the edges, the others added after it; none left: it goes.
void becomes(const ElementBody& element, const std::vector<Edge>& edges) {
  // An element of which nothing is left is deleted. Otherwise the first piece takes over its id: a
  // line cut in the middle stays as the first half, and the second half is added under a new id.
  if (edges.empty()) return note_change(pictor::delete_elements(DRAWING, 1, &element.id));
  replace(element_of(edges.front(), element));
  for (size_t i = 1; i < edges.size(); ++i) add(element_of(edges[i], element));
  if (element.type == CIRCLE && edges.front().kind == sextan::EDGE_ARC) demo.notice = "The circle is an arc now";
}

// A polyline replaced by the first of the runs left, the others added after it.
void becomes(const ElementBody& element, const std::vector<std::vector<Point>>& runs) {
  if (runs.empty()) return note_change(pictor::delete_elements(DRAWING, 1, &element.id));
  // Every run is checked before the first change, so a refusal leaves the whole polyline as it was
  // rather than half replaced.
  for (const std::vector<Point>& run : runs)
    if (run.size() > MOST_POINTS) return refuse("What is left has too many points for a polyline");
  for (size_t i = 0; i < runs.size(); ++i) {
    ElementBody b = element;
    // What is left of a closed polyline is open, so the flag copied from the original is cleared
    // for each run.
    b.polyline.closed = 0;
    b.polyline.count = static_cast<int16_t>(runs[i].size());
    // The body's point pointer is not const, hence the cast. The points stay in `runs`, which
    // outlives the calls below.
    b.polyline.points = const_cast<Point*>(runs[i].data());
    if (i == 0) {
      replace(b);
    } else {
      add(b);
    }
  }
}

// Why an edit has no result, with the bell; true when it has one.
bool done(EditStatus status, const char* too_large, const char* nothing_there = "Nothing there to do it with") {
  // Each refusal gets its own message, and the caller words only those that depend on the command.
  // On false the output arguments are not to be used; callers return or go on to the next pick.
  switch (status) {
    case EditStatus::OK: return true;
    case EditStatus::PARALLEL: refuse("Lines are parallel"); break;
    case EditStatus::TOO_LARGE: refuse(too_large); break;
    case EditStatus::NO_SOLUTION: refuse("These elements are too far apart for it"); break;
    case EditStatus::NOTHING_THERE: refuse(nothing_there); break;
    case EditStatus::INVALID: refuse("Not possible with these elements"); break;
  }
  return false;
}

// Asks again until the number is allowed; false only when the entry itself is given up. Zero
// passes for fillet and chamfer, where it means a plain corner, but not for offset.
bool enter_distance(const char* prompt, double& distance, bool zero_allowed) {
  for (;;) {
    if (!enter_number(prompt, distance)) return false;
    if (distance > 0 || (zero_allowed && distance == 0)) return true;
    refuse(zero_allowed ? "Must be 0 or more" : "Must be more than 0");
  }
}

void offset_polyline(const Picked& picked, double d, const Point& side) {
  const PolylineData& p = picked.element.polyline;
  std::vector<Point> out;
  if (!done(sextan::offset_polyline(points_of(p), p.closed, d, side, out),
            "Offset distance too large for this polyline"))
    return;
  if (out.size() > MOST_POINTS) return refuse("The offset has too many points for a polyline");
  // The copy keeps the original's closed flag and id until `add` renumbers it. Its points are
  // redirected to `out`, which must live until `add` returns.
  ElementBody b = picked.element;
  b.polyline.count = static_cast<int16_t>(out.size());
  b.polyline.points = out.data();
  add(b);
}

void offset_rectangle(const ElementBody& e, double d, const Point& side) {
  const RectData& r = e.rect;
  sextan::Rectangle out;
  if (!done(sextan::offset_rectangle({{r.x, r.y}, r.length, r.rect_width, r.corner_radius, r.angle}, d, side, out),
            "Offset distance too large for this rectangle"))
    return;
  ElementBody b = e;
  b.rect = {out.centre.x, out.centre.y, out.length, out.width, out.corner_radius, out.angle};
  add(b);
}

void offset_one(const Picked& picked, double d, const Point& side) {
  const ElementBody& e = picked.element;
  // Polylines and rectangles go first because they have no single edge in `picked.edge`. The
  // original is never changed: each branch adds a new element modelled on it.
  if (e.type == POLYLINE) return offset_polyline(picked, d, side);
  if (e.type == RECT) return offset_rectangle(e, d, side);
  if (e.type == LINE) {
    Point o1, o2;
    if (done(sextan::offset_line(first_of(e.line), second_of(e.line), d, side, o1, o2), ""))
      add(element_of(sextan::segment_edge(o1, o2), e));
    return;
  }
  Edge edge = picked.edge;
  const char* too_large =
      e.type == ARC ? "Offset distance too large for this arc" : "Offset distance too large for this circle";
  // The radius is both input and output here. Centre, start and sweep stay, so an arc's offset is
  // concentric with it and spans the same angle.
  if (done(sextan::offset_arc(edge.centre, edge.radius, d, side, edge.radius), too_large)) add(element_of(edge, e));
}

// Cutting or boundary elements: those selected, or with Enter at once every one.
bool choose_edges(const char* prompt, std::vector<int32_t>& chosen) {
  // An empty list is a valid answer meaning every element, so giving up is told by the return
  // value and not by the list.
  Selection selection;
  if (!selection.ask(true, prompt)) return false;
  chosen = selection.ids();
  return true;
}

bool same_element(const Picked& a, const Picked& b) { return a.element.id == b.element.id; }

}  // namespace

// Those a crossing box over the element's extent (an arc's circle's) touches, found through the
// pick index. The box is grown by a hundredth of the window for curves, which are drawn as
// chords inside them; an element that reaches past the window, where the search does not look,
// takes every element instead.
std::vector<Edge> cutters_near(const ElementBody& element) {
  std::vector<Edge> own;
  add_edges_of(element, own);
  const int32_t except = element.id;
  // The box starts inside out, so the first point taken sets all four sides. A circle at (10, 10)
  // with radius 5 gives (5, 5) to (15, 15); a segment gives the box around its two ends.
  Window box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  const auto take = [&](const Point& p, double reach) {
    box.min = {std::min(box.min.x, p.x - reach), std::min(box.min.y, p.y - reach)};
    box.max = {std::max(box.max.x, p.x + reach), std::max(box.max.y, p.y + reach)};
  };
  for (const Edge& e : own) {
    if (e.kind != sextan::EDGE_SEGMENT) {
      take(e.centre, e.radius);
    } else {
      take(e.a, 0);
      take(e.b, 0);
    }
  }
  const Window window = window_of(GRAPHIC_VIEW);
  if (box.min.x < window.min.x || box.min.y < window.min.y || box.max.x > window.max.x || box.max.y > window.max.y)
    return edges_of({}, except);
  // In a window 200 units wide the box grows by 2 on each side.
  const double grow = (window.max.x - window.min.x) / 100;
  const Point low{box.min.x - grow, box.min.y - grow}, high{box.max.x + grow, box.max.y + grow};
  // The first call, with no room for hits, only counts them; the second fills the array. Both need
  // the same box and types for the count to fit, and a negative result counts as none.
  std::vector<ElementHit> hits(
      size_t(std::max(select_elements(GRAPHIC_VIEW, low, high, true, EDGES_AND_POLYLINES, nullptr, 0), 0)));
  select_elements(GRAPHIC_VIEW, low, high, true, EDGES_AND_POLYLINES, hits.data(), int32_t(hits.size()));
  std::vector<Edge> edges;
  // The view may show other structures too; only elements of the drawing itself can cut, and not
  // the one being trimmed.
  for (const ElementHit& hit : hits)
    if (hit.element.id != except && std::strcmp(hit.structure, DRAWING) == 0) add_edges_of(hit.element, edges);
  return edges;
}

// One distance serves for every element picked until a pick or side is given up.
void offset_command() {
  double d = 0;
  if (!enter_distance("Enter distance", d, false)) return;
  Picked picked;
  Point side;
  while (pick_edge("Pick element", types_of({LINE, CIRCLE, ARC, POLYLINE, RECT}), picked) &&
         locate("Locate side", side))
    offset_one(picked, d, side);
}

void trim_command() {
  std::vector<int32_t> cutting;
  if (!choose_edges("Select cutting elements (Enter: all)", cutting)) return;
  Picked picked;
  while (pick_edge("Pick part to remove", EDGES_AND_POLYLINES, picked)) {
    // Worked out anew for each pick, since the last trim may have changed the cutters. A chosen
    // cutter that was itself trimmed is found again by its id in its new shape; pieces added under
    // new ids are not in the list.
    const std::vector<Edge> cutters =
        cutting.empty() ? cutters_near(picked.element) : edges_of(cutting, picked.element.id);
    if (picked.element.type == POLYLINE) {
      const PolylineData& p = picked.element.polyline;
      std::vector<std::vector<Point>> kept;
      if (done(sextan::trim_polyline(points_of(p), p.closed, cutters, picked.at, kept), "", "Nothing to trim there"))
        becomes(picked.element, kept);
      continue;
    }
    std::vector<Edge> kept;
    if (done(sextan::trim_edge(picked.edge, cutters, picked.at, kept), "", "Nothing to trim there"))
      becomes(picked.element, kept);
  }
}

void extend_command() {
  std::vector<int32_t> boundaries;
  if (!choose_edges("Select boundary elements (Enter: all)", boundaries)) return;
  Picked picked;
  while (pick_edge("Pick end to extend", types_of({LINE, ARC}), picked)) {
    Edge out;
    // With no boundaries chosen this takes the edges of the whole drawing, not `cutters_near`:
    // that looks only around the element's present extent, while an extension reaches beyond it.
    if (done(sextan::extend_edge(picked.edge, edges_of(boundaries, picked.element.id), picked.at, out), "",
             "No boundary to extend to"))
      replace(element_of(out, picked.element));
  }
}

void fillet_command() {
  double r = 0;
  if (!enter_distance("Enter radius", r, true)) return;
  Picked first, second;
  while (pick_edge("Pick 1st element", EDGES, first) && pick_edge("Pick 2nd element", EDGES, second)) {
    // The same element twice makes no corner. The command goes back to the first pick and keeps
    // the radius.
    if (same_element(first, second)) {
      refuse("Pick two elements");
      continue;
    }
    sextan::Corner corner;
    if (!done(sextan::fillet_edges(first.edge, first.at, second.edge, second.at, r, corner),
              "Radius too large for these elements"))
      continue;
    // Reached only when the corner was found, so a refused fillet changes neither element. Both
    // keep their ids, and the joining arc is modelled on the first. With radius 0 the two are
    // still replaced, but no join is added.
    replace(element_of(corner.first, first.element));
    replace(element_of(corner.second, second.element));
    if (r > 0) add(element_of(corner.join, first.element));
  }
}

void chamfer_command() {
  double d1 = 0, d2 = 0;
  if (!enter_distance("Enter 1st distance", d1, true) || !enter_distance("Enter 2nd distance", d2, true)) return;
  Picked first, second;
  while (pick_edge("Pick 1st line", set_of(LINE), first) && pick_edge("Pick 2nd line", set_of(LINE), second)) {
    if (same_element(first, second)) {
      refuse("Pick two lines");
      continue;
    }
    sextan::Corner corner;
    if (!done(sextan::chamfer_edges(first.edge, first.at, second.edge, second.at, d1, d2, corner),
              "Distance too large for these lines"))
      continue;
    replace(element_of(corner.first, first.element));
    replace(element_of(corner.second, second.element));
    // The join is left out only when both distances are 0; with 0 and 3 it is still added.
    if (d1 > 0 || d2 > 0) add(element_of(corner.join, first.element));
  }
}

void break_command() {
  demo.return_menu = demo.current_menu;
  Picked picked;
  Point p1, p2;
  while (pick_edge("Pick element", EDGES_AND_POLYLINES, picked) && point_step(false, p1, "Locate 1st point") &&
         point_step(true, p2, "Locate 2nd point")) {
    const char* beyond = "Both points lie beyond the same end";
    if (picked.element.type == POLYLINE) {
      const PolylineData& p = picked.element.polyline;
      std::vector<std::vector<Point>> left;
      if (done(sextan::break_polyline(points_of(p), p.closed, p1, p2, left), "", beyond)) becomes(picked.element, left);
      continue;
    }
    std::vector<Edge> left;
    // No piece left deletes the element, one replaces it, and a second is added under a new id, as
    // in trimming.
    if (done(sextan::break_edge(picked.edge, p1, p2, left), "", beyond)) becomes(picked.element, left);
  }
}

}  // namespace qv::demo
