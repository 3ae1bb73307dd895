// Area fill of the outlines plotted between device_begin_fill and device_end_fill.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "support/pixels.hpp"
#include "kernel/instance.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

// Draws a line from each corner to the next and does not close the shape, so callers repeat the
// first corner at the end. The pointer stays valid because the list's elements live until the call
// is over.
void polygon(std::initializer_list<DevicePoint> corners) {
  const DevicePoint* previous = nullptr;
  for (const DevicePoint& c : corners) {
    if (previous) device_line(*previous, c);
    previous = &c;
  }
}

}  // namespace

TEST(AreaFill, FillsARectangleOutlineFromEdgeToEdge) {
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    SCOPED_TRACE(static_cast<int>(profile));
    open_on(profile);
    device_begin_fill(0);
    polygon({{10, 10}, {20, 10}, {20, 18}, {10, 18}, {10, 10}});
    device_end_fill();
    // The outline belongs to the filled area: columns 10 to 20 and rows 10 to 18, both ends
    // included.
    EXPECT_EQ(lit_pixels(), box(10, 10, 20, 18));
  }
}

TEST(AreaFill, FillsEachRowOfATriangle) {
  open_vga();
  device_begin_fill(0);
  polygon({{10, 10}, {30, 30}, {10, 30}, {10, 10}});
  device_end_fill();
  Pixels expected;
  // On the slanted side x equals y, so row 10 is a single pixel and row 30 runs from 10 to 30.
  for (int y = 10; y <= 30; ++y) expected = expected + span(y, 10, y);
  EXPECT_EQ(lit_pixels(), expected);
}

TEST(AreaFill, FillsInTheLineColour) {
  open_vga();
  device_set_line_color(3);
  device_begin_fill(0);
  polygon({{10, 10}, {20, 10}, {20, 18}, {10, 18}, {10, 10}});
  device_end_fill();
  EXPECT_EQ(count_pixels(2), 11 * 9);
}

TEST(AreaFill, FillsNothingWithFewerThanTwoPoints) {
  open_vga();
  device_begin_fill(0);
  device_end_fill();
  device_begin_fill(0);
  device_plot({5, 5}, 15, false);
  device_end_fill();
  // The lit pixel is the plot itself; neither fill may add to it.
  EXPECT_EQ(lit_pixels(), (Pixels{{5, 5}}));
}

TEST(AreaFill, StopsCapturingAtTheEnd) {
  open_vga();
  device_begin_fill(0);
  polygon({{10, 10}, {20, 10}, {20, 18}, {10, 18}, {10, 10}});
  device_end_fill();
  device_line({100, 100}, {120, 140});
  device_end_fill();
  // The box is 99 pixels and the later line, 40 steps long, sets 41. The second device_end_fill
  // has no capture to work from and must add nothing.
  EXPECT_EQ(count_pixels(15), 11 * 9 + 41);
}

TEST(AreaFill, KeepsThePointsItHoldsWhenTheOutlineIsTooLong) {
  open_vga();
  device_begin_fill(0);
  // Ten full-height strokes up and down: far more rows than the capture holds.
  for (int16_t i = 0; i < 10; ++i) {
    // Even strokes go down and then right along row 479, odd ones up and then right along row 0,
    // so the outline is one joined path.
    const int16_t x = static_cast<int16_t>(i * 20);
    device_line({x, static_cast<int16_t>(i % 2 ? 479 : 0)}, {x, static_cast<int16_t>(i % 2 ? 0 : 479)});
    device_line({x, static_cast<int16_t>(i % 2 ? 0 : 479)}, {static_cast<int16_t>(x + 20), static_cast<int16_t>(i % 2 ? 0 : 479)});
  }
  EXPECT_EQ(current().driver.fill_count, FILL_CAPACITY - 1);
  // fill_last goes on following the path after the count has stopped: the last stroke ends at 180
  // + 20.
  EXPECT_EQ(current().driver.fill_last.x, 200);
  device_end_fill();
  EXPECT_FALSE(current().driver.fill_capturing);
  EXPECT_LE(current().driver.fill_count, FILL_CAPACITY - 1);
  // The first strokes were captured whole: the rows between the first two are filled.
  EXPECT_EQ(count_pixels(15, 0, 1, 20, 478), 21 * 478);
}

// Width 0 plots and captures an outline pixel by pixel; with width 1 a solid row is captured
// once and written as a span, which must fill the same.
TEST(DeviceEndFill, AnOutlineWithSolidRowsFillsAsThePixelByPixelOneDoes) {
  using Segments = std::vector<std::pair<DevicePoint, DevicePoint>>;
  auto closed = [](const std::vector<DevicePoint>& v) {
    Segments s;
    // The remainder joins the last corner to the first: with four corners, i = 3 is paired with 0.
    // An empty list never reaches the division.
    for (size_t i = 0; i < v.size(); ++i) s.push_back({v[i], v[(i + 1) % v.size()]});
    return s;
  };
  // After a plain box and a triangle come two solid rows next to each other, a repeated corner
  // that makes a segment of length zero, a U whose upper rows have two separate parts, and a shape
  // whose row 13 is narrower than the rows around it.
  const Segments outlines[] = {
      closed({{10, 10}, {60, 10}, {60, 40}, {10, 40}}),
      closed({{100, 80}, {30, 80}, {65, 20}}),
      closed({{5, 50}, {90, 50}, {90, 51}, {5, 51}}),
      closed({{40, 100}, {40, 100}, {80, 130}, {20, 130}}),
      closed({{10, 10}, {20, 10}, {20, 30}, {40, 30}, {40, 10}, {50, 10}, {50, 50}, {10, 50}}),
      closed({{200, 10}, {230, 10}, {230, 12}, {210, 12}, {210, 14}, {240, 14}, {240, 20}, {200, 20}}),
      {{{10, 10}, {50, 10}}, {{60, 20}, {20, 20}}, {{30, 40}, {30, 25}}},  // pieces that do not join
  };
  // The result is everything lit on the screen, so the adapter must be opened afresh before each
  // call.
  auto fill = [](const Segments& outline, int16_t width) {
    device_set_line_width(width);
    device_begin_fill(0);
    for (const auto& [from, to] : outline) device_line(from, to);
    device_end_fill();
    return lit_pixels();
  };
  for (Profile profile : {Profile::vga, Profile::hercules, Profile::cga}) {
    for (const Segments& o : outlines) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": from " << o[0].first.x << "," << o[0].first.y);
      open_on(profile);
      const Pixels pixel_by_pixel = fill(o, 0);
      open_on(profile);
      EXPECT_EQ(fill(o, 1), pixel_by_pixel);
      // Two empty screens would be equal as well, so this makes sure that something was really
      // drawn.
      EXPECT_GT(pixel_by_pixel.size(), 2 * o.size());
    }
  }
}
