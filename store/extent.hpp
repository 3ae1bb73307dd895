// The extent of what an element or a structure draws, in world units of the structure that
// holds it: the records a structure caches and the renderer and the pick index read.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace pictor {

// An axis-parallel box, edges included; empty until a point is taken.
struct Box {
  double min_x = std::numeric_limits<double>::infinity();
  double min_y = std::numeric_limits<double>::infinity();
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = -std::numeric_limits<double>::infinity();

  bool empty() const { return !(min_x <= max_x && min_y <= max_y); }
  void take(double x, double y) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
  }
  void take(const Box& b) {
    if (b.empty()) return;
    take(b.min_x, b.min_y);
    take(b.max_x, b.max_y);
  }
  bool meets(const Box& b) const {
    return min_x <= b.max_x && b.min_x <= max_x && min_y <= b.max_y && b.min_y <= max_y;
  }
};

// How far, in pixels, something drawn at a fixed size on the screen (a marker, a bitmap text)
// reaches from the point it stands on; the same whatever the zoom or the placement.
struct Reach {
  double left = 0;
  double right = 0;
  double below = 0;
  double above = 0;

  void take(const Reach& r) {
    left = std::max(left, r.left);
    right = std::max(right, r.right);
    below = std::max(below, r.below);
    above = std::max(above, r.above);
  }
};

struct Extent {
  Box world;    // what is drawn to the drawing's scale
  Box anchors;  // the points that markers and bitmap texts stand on
  Reach reach;  // how far those reach on the screen
  // False when a reference cycle, the nesting limit or a placement that shears or mirrors left
  // part of what is drawn outside the boxes: such an extent never lets anything be skipped.
  bool closed = true;
  int16_t top_color = -1;  // the colour drawn last, -1 when nothing is drawn
  // The largest factor by which placements inside scale what they place, up to these units: a
  // pick's aperture, taken in each placed structure's own units, grows by it.
  double scale = 1;
  // Pixels its widest line sets past the boxes on the screen, whatever the zoom.
  double stroke = 0;

  bool empty() const { return world.empty() && anchors.empty(); }
  void take(const Extent& e) {
    world.take(e.world);
    anchors.take(e.anchors);
    reach.take(e.reach);
    closed = closed && e.closed;
    if (e.top_color >= 0) top_color = e.top_color;
    scale = std::max(scale, e.scale);
    stroke = std::max(stroke, e.stroke);
  }
};

}  // namespace pictor
