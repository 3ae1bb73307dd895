// A view's grid: dots under its elements, drawn wherever its background is drawn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/render.hpp"

namespace pictor {

namespace {

constexpr double CLOSEST_DOTS = 8;      // pixels; closer dots would hide the drawing
constexpr int MOST_DOTS_ACROSS = 4096;  // beyond any screen at that distance

// The first multiple of the spacing from lo on and how many follow it up to hi; false for none
// (or none the numbers can tell apart).
bool multiples(double lo, double hi, double spacing, double& first, int& count) {
  first = std::ceil(lo / spacing);
  const double last = std::floor(hi / spacing);
  if (!std::isfinite(first) || !std::isfinite(last) || last < first) return false;
  count = static_cast<int>(std::min(last - first, double{MOST_DOTS_ACROSS})) + 1;
  return true;
}

}  // namespace

bool grid_shown(const View& v) {
  return v.grid_spacing > 0 && v.grid_spacing * v.x_scale >= CLOSEST_DOTS && v.grid_spacing * v.y_scale >= CLOSEST_DOTS;
}

void draw_grid(const View& v, const Box& world, DevicePoint low, DevicePoint high) {
  if (!grid_shown(v) || world.empty()) return;
  // Inside the viewport and its frame.
  DevicePoint top_left, bottom_right;
  ndc_box_to_device(v.viewport_min, v.viewport_max, top_left, bottom_right);
  const int16_t inset = v.border == 1 ? 1 : 0;
  low = {std::max<int16_t>(low.x, int16_t(top_left.x + inset)), std::max<int16_t>(low.y, int16_t(top_left.y + inset))};
  high = {std::min<int16_t>(high.x, int16_t(bottom_right.x - inset)),
          std::min<int16_t>(high.y, int16_t(bottom_right.y - inset))};
  if (low.x > high.x || low.y > high.y) return;
  // A dot a pixel outside the world box may still stand in its pixels; outside the window none
  // does, as nothing is drawn there.
  const double s = v.grid_spacing, reach_x = 2 / v.x_scale, reach_y = 2 / v.y_scale;
  double first_x, first_y;
  int columns, rows;
  if (!multiples(std::max(world.min_x - reach_x, v.window_min.x), std::min(world.max_x + reach_x, v.window_max.x), s,
                 first_x, columns) ||
      !multiples(std::max(world.min_y - reach_y, v.window_min.y), std::min(world.max_y + reach_y, v.window_max.y), s,
                 first_y, rows))
    return;
  const DeviceMapping map{v.window_min.x,      v.window_min.y, v.x_scale,  v.y_scale,
                          device_info().max_y, v.device_x0,    v.device_y0};
  std::vector<DevicePoint> dots;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const DevicePoint d = map.map({(first_x + i) * s, (first_y + j) * s});
      if (d.x >= low.x && d.x <= high.x && d.y >= low.y && d.y <= high.y) dots.push_back(d);
    }
  device_dots(dots.data(), static_cast<int>(dots.size()), v.grid_color);
}

void draw_whole_grid(const View& v) {
  DevicePoint top_left, bottom_right;
  ndc_box_to_device(v.viewport_min, v.viewport_max, top_left, bottom_right);
  draw_grid(v, {v.window_min.x, v.window_min.y, v.window_max.x, v.window_max.y}, top_left, bottom_right);
}

}  // namespace pictor
