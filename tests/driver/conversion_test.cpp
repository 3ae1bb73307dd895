// Conversions between NDC, pixels and world coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

// Inputs that no cast to an integer can take directly; the conversions have to give a defined
// pixel for them.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

void expect_pixel(const DevicePoint& p, int x, int y) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
}

}  // namespace

// NDC y runs upwards and pixel rows downwards, so the NDC origin lies on row max_y. The way back
// must hit 0, 1 and ndc_height exactly, without a tolerance.
TEST(NdcToDevice, MapsTheScreenCornersOnEveryAdapter) {
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    SCOPED_TRACE(static_cast<int>(profile));
    open_on(profile);
    const DeviceInfo& d = device_info();
    expect_pixel(ndc_to_device({0, 0}), 0, d.max_y);
    expect_pixel(ndc_to_device({1, d.ndc_height}), d.max_x, 0);
    const Point bottom_left = device_to_ndc({0, d.max_y});
    EXPECT_EQ(bottom_left.x, 0.0);
    EXPECT_EQ(bottom_left.y, 0.0);
    const Point top_right = device_to_ndc({d.max_x, 0});
    EXPECT_EQ(top_right.x, 1.0);
    EXPECT_EQ(top_right.y, d.ndc_height);
  }
}

TEST(NdcToDevice, TruncatesTowardZero) {
  open_vga();
  // 0.5 * 639 is 319.5, and 479 - 0.4 / 0.8 * 479 is 239.5; both lose their fraction.
  expect_pixel(ndc_to_device({0.5, 0.4}), 319, 239);
  // Beyond the screen the truncation still goes toward zero, not downwards.
  expect_pixel(ndc_to_device({-0.001, 0.8 + 0.001}), 0, 0);
}

// An infinite y changes sign on the way because the rows are flipped, so -INF ends at INT16_MAX.
// NaN becomes 0.
TEST(NdcToDevice, SaturatesValuesOutsideSixteenBits) {
  open_vga();
  const struct {
    Point ndc;
    int x, y;
  } cases[] = {
      {{INF, -INF}, INT16_MAX, INT16_MAX},
      {{-INF, INF}, INT16_MIN, INT16_MIN},
      {{1e9, -1e9}, INT16_MAX, INT16_MAX},
      {{NOT_A_NUMBER, NOT_A_NUMBER}, 0, 0},
      {{51.3, -54.0}, INT16_MAX, INT16_MAX},  // 32780 and 32811 pixels
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ndc.x << ", " << c.ndc.y);
    expect_pixel(ndc_to_device(c.ndc), c.x, c.y);
  }
}

TEST(NdcBoxToDevice, GivesTopLeftAndBottomRight) {
  open_vga();
  DevicePoint tl, br;
  // The corners go in as bottom left and top right. The top row comes from the larger y, 0.4, and
  // the bottom row from 0.2: 479 - 119.75 is 359.25, so 359.
  ndc_box_to_device({0.25, 0.2}, {0.5, 0.4}, tl, br);
  expect_pixel(tl, 159, 239);
  expect_pixel(br, 319, 359);
}

TEST(WorldToDevice, UsesTheCurrentViewTransform) {
  open_vga();
  // The transform is written straight into the shared state, so no view is needed. Window minimum,
  // scale and device offset apply in that order, and then y is flipped.
  DrawingState& s = drawing_state();
  s.window_min_x = -10;
  s.window_min_y = 5;
  s.x_scale = 2;
  s.y_scale = 4;
  s.device_x0 = 100;
  s.device_y0 = 50;
  expect_pixel(world_to_device({0, 10}), 120, 409);     // 20 + 100; 479 - 20 - 50
  expect_pixel(world_to_device({-10.7, 5}), 98, 429);  // 98.6 truncated
  expect_pixel(world_to_device({INF, NOT_A_NUMBER}), INT16_MAX, 0);
  // A huge positive y ends at INT16_MIN, again because of the flip.
  expect_pixel(world_to_device({-1e30, 1e30}), INT16_MIN, INT16_MIN);
}
