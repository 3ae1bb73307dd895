// A view over the whole VGA screen and the pixels of world boxes in it.
#include "support/screen_view.hpp"

#include <algorithm>
#include <cmath>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "support/pixels.hpp"

// Opens a view over the whole device and counts the pixels of world boxes by repeating that view's
// first-window mapping in its own arithmetic, so the two must agree.
void open_screen_view(const char* name, int16_t background, int16_t border) {
  qv::Point a{0, 0};
  qv::Point b{1, pictor::device_info().ndc_height};
  pictor::open_view(name, a, b, background, border);
}

void ScreenStore::SetUp() {
  FreshStore::SetUp();
  open_screen_view("V");
  pictor::open_structure("S");
  pictor::post_structure_to_view("S", "V");
}

namespace {
// Fractions are cut off: x = 0 gives 319.5, so column 319.
int column(double x) { return static_cast<int>(std::trunc(6.39 * (x + 50.0))); }
int row(double y) { return static_cast<int>(std::trunc(479 - 5.9875 * (y + 40.0))); }
}  // namespace

int pixels_in(int16_t color, qv::Point a, qv::Point b) {
  const int x0 = column(std::min(a.x, b.x));
  const int x1 = column(std::max(a.x, b.x));
  // Rows grow downwards, so the larger y gives the top row: y = 40 is row 0, y = -40 row 479.
  const int y0 = row(std::max(a.y, b.y));
  const int y1 = row(std::min(a.y, b.y));
  return count_pixels(pictor::map_color(color), x0, y0, x1, y1);
}
