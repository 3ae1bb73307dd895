// A drawing of a chosen size, the same for every program that draws it: a mix of lines,
// circles, arcs, markers, short bitmap labels, filled rectangles, polylines and references
// to a small part, spread over the drawing area's default window.
#pragma once
#include <cstdint>
#include <vector>

#include "qv/point.hpp"

namespace bench {

using qv::Point;

enum class Kind { line, circle, arc, marker, label, filled_rect, polyline, reference };

constexpr int POLYLINE_POINTS = 5;
constexpr int LABEL_SIZE = 8;

struct Item {
  Kind kind = Kind::line;
  int16_t color = 1;
  int16_t style = 0;
  int16_t width = 1;
  int16_t marker = 0;
  Point a{0, 0};        // line start, centre, marker, label start, reference position
  Point b{0, 0};        // line end
  double radius = 0;     // circle and arc; rectangle length
  double size = 0;       // rectangle width; reference scale
  double start = 0;      // arc start; reference angle
  double sweep = 0;      // arc sweep
  Point points[POLYLINE_POINTS]{};
  char text[LABEL_SIZE]{};
};

struct Scene {
  std::vector<Item> items;  // the drawing, in the order it is added
  std::vector<Item> part;   // what each reference places, around the part's origin
};

// The drawing area's default window (x from -50 to 50, y from about -46.7 to 46.7).
constexpr double WINDOW_HALF_WIDTH = 50;
constexpr double WINDOW_HALF_HEIGHT = 46.6;

// A corner of the window that only the last item, a reference, covers: a pick at
// PART_HIT_POINT finds the last element walked, one at EMPTY_POINT finds nothing.
constexpr Point PART_HIT_POINT{41, 37};
constexpr Point EMPTY_POINT{46, 42};
// The middle of the drawing, where elements lie as thick as anywhere.
constexpr Point CROWDED_POINT{0.3, -0.2};

Scene make_scene(int count);
// Only items of one kind (the reference's part as in every scene), for the cost of each kind.
Scene make_kind_scene(Kind kind, int count);
constexpr Kind KINDS[] = {Kind::line, Kind::circle, Kind::arc, Kind::marker, Kind::label, Kind::filled_rect,
                          Kind::polyline, Kind::reference};
const char* kind_name(Kind kind);

}  // namespace bench
