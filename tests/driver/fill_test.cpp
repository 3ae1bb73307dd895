// Area fill of the outlines plotted between device_begin_fill and device_end_fill.
#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "support/pixels.hpp"
#include "kernel/instance.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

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
    EXPECT_EQ(lit_pixels(), box(10, 10, 20, 18));
  }
}

TEST(AreaFill, FillsEachRowOfATriangle) {
  open_vga();
  device_begin_fill(0);
  polygon({{10, 10}, {30, 30}, {10, 30}, {10, 10}});
  device_end_fill();
  Pixels expected;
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
  EXPECT_EQ(lit_pixels(), (Pixels{{5, 5}}));
}

TEST(AreaFill, StopsCapturingAtTheEnd) {
  open_vga();
  device_begin_fill(0);
  polygon({{10, 10}, {20, 10}, {20, 18}, {10, 18}, {10, 10}});
  device_end_fill();
  device_line({100, 100}, {120, 140});
  device_end_fill();
  EXPECT_EQ(count_pixels(15), 11 * 9 + 41);
}

TEST(AreaFill, KeepsThePointsItHoldsWhenTheOutlineIsTooLong) {
  open_vga();
  device_begin_fill(0);
  // Ten full-height strokes up and down: far more rows than the capture holds.
  for (int16_t i = 0; i < 10; ++i) {
    const int16_t x = static_cast<int16_t>(i * 20);
    device_line({x, static_cast<int16_t>(i % 2 ? 479 : 0)}, {x, static_cast<int16_t>(i % 2 ? 0 : 479)});
    device_line({x, static_cast<int16_t>(i % 2 ? 0 : 479)}, {static_cast<int16_t>(x + 20), static_cast<int16_t>(i % 2 ? 0 : 479)});
  }
  EXPECT_EQ(current().driver.fill_count, FILL_CAPACITY - 1);
  EXPECT_EQ(current().driver.fill_last.x, 200);
  device_end_fill();
  EXPECT_FALSE(current().driver.fill_capturing);
  EXPECT_LE(current().driver.fill_count, FILL_CAPACITY - 1);
  // The first strokes were captured whole: the rows between the first two are filled.
  EXPECT_EQ(count_pixels(15, 0, 1, 20, 478), 21 * 478);
}
