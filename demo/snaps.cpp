// Running snaps: the snap command, and the point a free click takes near an element, found by
// Sextan among the edges of the elements about the cursor.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "demo.hpp"
#include "qv/pictor_snap.hpp"
#include "qv/sextan_snap.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr double SNAP_PIXELS = 8;

// A kind of snap: the word `snap` takes, the name the message line shows, its glyph.
struct SnapKindRow {
  const char* word;
  const char* name;
  sextan::SnapKind kind;
  int16_t glyph;
};
constexpr SnapKindRow SNAP_KINDS[] = {
    {"end", "Endpoint", sextan::SNAP_ENDPOINT, GLYPH_SQUARE},
    {"mid", "Midpoint", sextan::SNAP_MIDPOINT, GLYPH_TRIANGLE},
    {"cen", "Centre", sextan::SNAP_CENTRE, GLYPH_CIRCLE},
    {"qua", "Quadrant", sextan::SNAP_QUADRANT, GLYPH_DIAMOND},
    {"int", "Intersection", sextan::SNAP_INTERSECTION, GLYPH_CROSS},
    {"per", "Perpendicular", sextan::SNAP_PERPENDICULAR, GLYPH_PERPENDICULAR},
    {"tan", "Tangent", sextan::SNAP_TANGENT, GLYPH_TANGENT},
    {"nea", "Nearest", sextan::SNAP_NEAREST, GLYPH_HOURGLASS},
};

const SnapKindRow& row_of(int16_t kind) {
  for (const SnapKindRow& row : SNAP_KINDS)
    if (row.kind == kind) return row;
  return SNAP_KINDS[0];
}

std::vector<ElementHit> elements_around(const Point& cursor) {
  NameSet every = 0;
  name_set_fill(every);
  std::vector<ElementHit> hits(16);
  for (;;) {
    const int32_t n = find_elements_around(GRAPHIC_VIEW, cursor, SNAP_PIXELS, every, hits.data(), int32_t(hits.size()));
    if (size_t(n) <= hits.size()) {
      hits.resize(size_t(n));
      return hits;
    }
    hits.resize(size_t(n));
  }
}

// A marker as its point, a rectangle or a reference as the parts it explodes into.
void add_snap_edges(const ElementBody& e, std::vector<sextan::Edge>& edges, std::vector<Point>& points) {
  if (e.type == MARKER) return points.push_back({e.marker.x, e.marker.y});
  if (e.type != RECT && e.type != REF) return add_edges_of(e, edges);
  element_parts(e, [&](const ElementBody& part) { add_snap_edges(part, edges, points); });
}

bool offer_snap(const Point& cursor, double pixel, SnapOffer& offer) {
  // A click is asked about last: grid snap and ortho leave the point it took alone.
  demo.snap_offered = false;
  if (!demo.snaps_on || !demo.free_click) return false;
  std::vector<sextan::Edge> edges;
  std::vector<Point> points;
  for (const ElementHit& hit : elements_around(cursor)) {
    if (std::strcmp(hit.structure, DRAWING) != 0) continue;
    add_snap_edges(hit.element, edges, points);
  }
  sextan::SnapPoint found;
  const Point* from = demo.last_point_given ? &demo.last_point : nullptr;
  if (!sextan::find_snap(edges, points, cursor, SNAP_PIXELS * pixel, demo.snap_kinds, from, found)) return false;
  const SnapKindRow& row = row_of(found.kind);
  offer = {found.point, row.glyph, row.name};
  demo.snap_offered = true;
  return true;
}

std::string kinds_named(sextan::SnapSet kinds) {
  std::string names;
  for (const SnapKindRow& row : SNAP_KINDS)
    if (kinds & sextan::snap_set_of(row.kind)) names += std::string(names.empty() ? "" : " ") + row.word;
  return names;
}

}  // namespace

void start_running_snaps() {
  DeviceInfo display;
  inquire_display(display);
  Point position;
  int16_t prompt_color, erase_color;
  inquire_prompt(position, prompt_color, erase_color);
  // On the message line, the line above the prompt, at its right end.
  const double line = (display.char_height + 2) * display.ndc_height / (display.max_y + 1);
  set_running_snap(GRAPHIC_VIEW, offer_snap, prompt_color, {0.995, position.y + line});
}

FreeClick::FreeClick() : outer_(std::exchange(demo.free_click, true)) {}
FreeClick::~FreeClick() { demo.free_click = outer_; }

void snap_command() {
  const std::string words = lower(std::exchange(demo.arguments, {}));
  // "on" and "off" say the state outright, as a script wants it whatever it was.
  if (words.empty() || words == "on" || words == "off") {
    demo.snaps_on = words.empty() ? !demo.snaps_on : words == "on";
  } else {
    sextan::SnapSet kinds = 0;
    size_t start = 0;
    while (start < words.size()) {
      const size_t end = std::min(words.find_first_of(", ", start), words.size());
      const std::string word = words.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      const SnapKindRow* named = nullptr;
      for (const SnapKindRow& row : SNAP_KINDS)
        if (word == row.word) named = &row;
      if (!named) return refuse("Unknown snap: " + word + " (" + kinds_named(sextan::EVERY_SNAP) + ")");
      kinds |= sextan::snap_set_of(named->kind);
    }
    if (!kinds) return refuse("Which snaps? " + kinds_named(sextan::EVERY_SNAP));
    demo.snap_kinds = kinds;
    demo.snaps_on = true;
  }
  demo.notice = demo.snaps_on ? "Snaps on: " + kinds_named(demo.snap_kinds) : std::string("Snaps off");
}

}  // namespace qv::demo
