// The drawing area of the demonstration program on a VGA, holding a scene in its structure.
#pragma once
#include "benchmarks/scene.hpp"
#include "qv/pictor_types.hpp"

namespace bench {

constexpr const char* GRAPHIC_VIEW = "GRAPHIC VIEW";
constexpr const char* DRAWING = "S1";
constexpr const char* PART = "PART";

// A fresh headless VGA and Pictor with the drawing area open, its structure posted and
// holding the scene (element i has id i), and no structure open.
void open_drawing_area(const Scene& scene);

// A structure of the items, element i with id i, stored with Pictor's operations and closed.
void store_structure(const char* name, const std::vector<Item>& items);

// Pixels of the drawing area as the scene maps them: pixel = world * scale + offset.
struct Mapping {
  double x_scale, x_offset, y_scale, y_offset;
  int width, height;        // of the screen
  int left, top, right, bottom;  // of the viewport, inclusive
};
Mapping drawing_area_mapping();

// A pick at a world point of the drawing area as request_input makes it once it has found the
// view under the cursor; the pick list is emptied again.
bool pick_drawing_area(const qv::Point& world, pictor::InputResponse& response);

}  // namespace bench
