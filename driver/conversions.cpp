// Conversions between NDC, pixels and world coordinates.
#include <cmath>

#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"

namespace pictor {

// Turns NDC and world points into pixels and NDC points back from pixels, using the screen size in
// the driver record and the view transform in the drawing state. Pixel results pass through
// to_pixel, which tests the range first because casting an out-of-range double to int16_t is
// undefined.
int16_t to_pixel(double value) {
  if (std::isnan(value)) return 0;
  if (value >= INT16_MAX) return INT16_MAX;
  if (value <= INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);  // truncates toward zero
}

DevicePoint ndc_to_device(const Point& p) {
  const DeviceInfo& d = driver_state().info;
  // NDC y grows upward and pixel rows downward: with max_y 479 and height 0.8, y 0 gives row 479
  // and y 0.4 gives row 239.
  const double y = d.ndc_height == 0 ? 0.0 : d.max_y - (d.max_y / static_cast<double>(d.ndc_height)) * p.y;
  return {to_pixel(static_cast<double>(p.x) * d.max_x), to_pixel(y)};
}

void ndc_box_to_device(const Point& a, const Point& b, DevicePoint& top_left, DevicePoint& bottom_right) {
  const DevicePoint da = ndc_to_device(a);
  const DevicePoint db = ndc_to_device(b);
  // With a as the lower left and b as the upper right, the corners trade their y values.
  top_left = {da.x, db.y};
  bottom_right = {db.x, da.y};
}

Point device_to_ndc(const DevicePoint& p) {
  const DeviceInfo& d = driver_state().info;
  const double x = d.max_x == 0 ? 0.0 : static_cast<double>(p.x) / d.max_x;
  const double y = d.max_y == 0 ? 0.0 : (1.0 - static_cast<double>(p.y) / d.max_y) * d.ndc_height;
  return {static_cast<double>(x), static_cast<double>(y)};
}

// The values are copied, so a later change of the window does not reach a mapping already taken.
DeviceMapping device_mapping() {
  const DrawingState& s = drawing_state();
  return {s.window_min_x, s.window_min_y, s.x_scale, s.y_scale, driver_state().info.max_y, s.device_x0, s.device_y0};
}

DevicePoint DeviceMapping::map(const Point& w) const {
  const double x = (static_cast<double>(w.x) - window_min_x) * x_scale + device_x0;
  const double y = max_y - (static_cast<double>(w.y) - window_min_y) * y_scale - device_y0;
  return {to_pixel(x), to_pixel(y)};
}

DevicePoint world_to_device(const Point& w) { return device_mapping().map(w); }

}  // namespace pictor
