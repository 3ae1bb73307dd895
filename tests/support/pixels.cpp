// Pixels read back from the virtual PC.
#include "support/pixels.hpp"

#include <algorithm>

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"

// Lets GoogleTest print pixels readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Pixel& p) { return out << '(' << p.x << ", " << p.y << ')'; }

void open_on(qv::platform::Profile profile, bool mouse) {
  qv::platform::reset_machine({.profile = profile, .mouse = mouse});
  pictor::device_open();
  // The state outlives a machine reset, so it is put back to its defaults here, before the colour
  // is set.
  pictor::drawing_state() = {};
  pictor::device_set_line_color(1);
}

void open_vga() { open_on(qv::platform::Profile::vga); }

Pixels lit_pixels() {
  Pixels lit;
  for (int y = 0; y < qv::platform::screen_height(); ++y)
    for (int x = 0; x < qv::platform::screen_width(); ++x)
      if (qv::platform::pixel_value(x, y) != 0) lit.push_back({x, y});
  return lit;
}

int count_pixels(int value) {
  // The box includes its edges, hence the last column and row are one less than the size.
  return count_pixels(value, 0, 0, qv::platform::screen_width() - 1, qv::platform::screen_height() - 1);
}

int count_pixels(int value, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (qv::platform::pixel_value(x, y) == value) ++n;
  return n;
}

// Empty when x2 is less than x1.
Pixels span(int y, int x1, int x2) {
  Pixels p;
  for (int x = x1; x <= x2; ++x) p.push_back({x, y});
  return p;
}

Pixels box(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int y = y1; y <= y2; ++y) p = p + span(y, x1, x2);
  return p;
}

Pixels sorted(Pixels pixels) {
  // Pixel's own ordering compares x first, which would sort by columns, so rows are compared
  // explicitly.
  const auto row_major = [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  std::sort(pixels.begin(), pixels.end(), row_major);
  // unique drops only neighbouring equals, so it relies on the sort above.
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

Pixels operator+(Pixels a, const Pixels& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

qv::Point ndc_at(int x, int y) {
  const pictor::DeviceInfo& d = pictor::device_info();
  const double per_ndc_y = d.max_y / static_cast<double>(d.ndc_height);
  // Aims half a pixel in, so that rounding cannot slip into a neighbour. NDC y grows upwards and
  // pixel y downwards: with max_y = 479, row 0 lies 478.5 pixels up.
  return {static_cast<double>((x + 0.5) / d.max_x), static_cast<double>((d.max_y - y - 0.5) / per_ndc_y)};
}
