// The shared drawing: a fixed pseudo-random sequence, so every run and every program sees the
// same elements.
#include "benchmarks/scene.hpp"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// make_scene keeps this box clear of every item but the last. PART_HIT_POINT (41, 37) and
// EMPTY_POINT (46, 42) lie at least 3 units inside its sides, so the points and the box must move
// together.
constexpr Point HOLE_MIN{37, 33};
constexpr Point HOLE_MAX{49, 45};
constexpr Point LAST_PART_POSITION{40, 37};  // the part's left edge runs through PART_HIT_POINT

// Each scene starts its own Random from the same seed, so the order and number of draws are part
// of the drawing: one draw added or moved in make_item changes the items after it.
class Random {
 public:
  double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() % 100000) / 100000.0; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The state wraps modulo 2^32, where the low bits repeat soonest (the lowest just alternates),
    // so the low eight are dropped before uniform and below take a remainder.
    return state_ >> 8;
  }
  uint32_t state_ = 12345;
};

// Colours that show on the cyan background of the drawing area.
constexpr int16_t COLORS[] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 12, 13};

// The part: a square of side 2 from its origin with a hole in it.
std::vector<Item> make_part() {
  std::vector<Item> part;
  const Point corners[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i) {
    Item edge;
    edge.a = corners[i];
    edge.b = corners[(i + 1) % 4];
    part.push_back(edge);
  }
  Item hole;
  hole.kind = Kind::circle;
  hole.a = {1, 1};
  hole.radius = 0.6;
  part.push_back(hole);
  return part;
}

Point anywhere(Random& r) {
  return {r.uniform(-WINDOW_HALF_WIDTH, WINDOW_HALF_WIDTH), r.uniform(-WINDOW_HALF_HEIGHT, WINDOW_HALF_HEIGHT)};
}

// The index, not the generator, picks the kind: each 20 indices in a row hold 8 lines, 3 circles,
// 2 arcs, 3 markers and one each of label, rectangle, reference and polyline. first_index relies
// on these case numbers.
Item make_item(Random& r, int index) {
  Item item;
  item.color = COLORS[r.below(std::size(COLORS))];
  item.a = anywhere(r);
  switch (index % 20) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      item.kind = Kind::line;
      item.b = {item.a.x + r.uniform(-12, 12), item.a.y + r.uniform(-12, 12)};
      if (index % 13 == 0) item.style = static_cast<int16_t>(1 + r.below(3));
      if (index % 31 == 0) item.width = 3;
      break;
    case 8: case 9: case 10:
      item.kind = Kind::circle;
      item.radius = r.uniform(0.5, 6);
      break;
    case 11: case 12:
      item.kind = Kind::arc;
      item.radius = r.uniform(1, 8);
      item.start = r.uniform(0, 360);
      item.sweep = r.uniform(30, 270);
      break;
    case 13: case 14: case 15:
      item.kind = Kind::marker;
      item.marker = static_cast<int16_t>(r.below(5));
      break;
    case 16:
      item.kind = Kind::label;
      std::snprintf(item.text, sizeof item.text, "P%d", r.below(1000));
      break;
    case 17:
      item.kind = Kind::filled_rect;
      item.radius = r.uniform(1, 5);
      item.size = r.uniform(1, 3);
      break;
    case 18:
      item.kind = Kind::reference;
      item.size = r.uniform(0.5, 2);
      item.start = r.uniform(0, 360);
      break;
    default:
      item.kind = Kind::polyline;
      for (Point& p : item.points) p = {item.a.x + r.uniform(-6, 6), item.a.y + r.uniform(-6, 6)};
      break;
  }
  return item;
}

// A box around everything the item can draw.
void extent(const Item& item, Point& lo, Point& hi) {
  lo = hi = item.a;
  auto take = [&](const Point& p, double margin) {
    lo = {std::min(lo.x, p.x - margin), std::min(lo.y, p.y - margin)};
    hi = {std::max(hi.x, p.x + margin), std::max(hi.y, p.y + margin)};
  };
  switch (item.kind) {
    case Kind::line: take(item.b, 0); break;
    case Kind::circle: case Kind::arc: take(item.a, item.radius); break;
    case Kind::marker: take(item.a, 1.1); break;
    // Reaches from a.x to a.x + 7 and from a.y to a.y + 2: the box of a label at (30, 35) ends at
    // (37, 37), which touches the hole, so make_scene rejects it.
    case Kind::label: take({item.a.x + 6, item.a.y + 1}, 1); break;
    case Kind::filled_rect: take(item.a, item.radius); break;
    // The part's far corner (2, 2) is 2.83 from its origin, so 3 times the scale covers it at
    // whatever angle the reference is turned.
    case Kind::reference: take(item.a, 3 * item.size); break;
    case Kind::polyline: for (const Point& p : item.points) take(p, 0); break;
  }
}

bool in_hole(const Item& item) {
  Point lo, hi;
  extent(item, lo, hi);
  return hi.x >= HOLE_MIN.x && lo.x <= HOLE_MAX.x && hi.y >= HOLE_MIN.y && lo.y <= HOLE_MAX.y;
}

}  // namespace

Scene make_scene(int count) {
  Scene scene;
  scene.part = make_part();
  Random r;
  // Stops one short of count to leave a place for the closing reference; a count of 1 or less
  // gives that reference alone. A rejected item is made anew with the same i, so the mix of kinds
  // holds while the generator moves on.
  for (int i = 0; i + 1 < count; ++i) {
    Item item = make_item(r, i);
    while (in_hole(item)) item = make_item(r, i);
    scene.items.push_back(item);
  }
  // At scale 1 and angle 0 the part spans (40, 37) to (42, 39), with PART_HIT_POINT in the middle
  // of its bottom edge and EMPTY_POINT outside it.
  Item last;
  last.kind = Kind::reference;
  last.a = LAST_PART_POSITION;
  last.size = 1;
  scene.items.push_back(last);
  return scene;
}

// The first index of make_item's cycle of 20 that gives each kind.
static int first_index(Kind kind) {
  switch (kind) {
    case Kind::line: return 0;
    case Kind::circle: return 8;
    case Kind::arc: return 11;
    case Kind::marker: return 13;
    case Kind::label: return 16;
    case Kind::filled_rect: return 17;
    case Kind::reference: return 18;
    case Kind::polyline: return 19;
  }
  return 0;
}

Scene make_kind_scene(Kind kind, int count) {
  Scene scene;
  scene.part = make_part();
  Random r;
  // Steps of 20 keep index % 20, and so the kind, fixed. No item is rejected here and no closing
  // reference is added, so the two pick points promise nothing in these scenes.
  for (int i = 0; i < count; ++i) scene.items.push_back(make_item(r, first_index(kind) + 20 * i));
  return scene;
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::line: return "line";
    case Kind::circle: return "circle";
    case Kind::arc: return "arc";
    case Kind::marker: return "marker";
    case Kind::label: return "label";
    case Kind::filled_rect: return "filled_rect";
    case Kind::polyline: return "polyline";
    case Kind::reference: return "reference";
  }
  return "";
}

}  // namespace bench
