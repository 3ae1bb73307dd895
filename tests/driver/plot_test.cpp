// Single pixels, replaced or XORed, and the XOR arrow cursor.
#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

// How many pixels of its 16 by 16 cell the arrow sets.
constexpr int ARROW_PIXELS = 54;

}  // namespace

TEST(DevicePlot, ReplacesOrXorsTheAdaptersValue) {
  // The numbers are the adapter's own values, not colour indices: 2 on a CGA stays 2, while colour
  // index 2 maps to 0 there. A CGA keeps the low two bits, so 7 is stored as 3 and 3 xor 6 gives
  // 1. On the Hercules 5 counts as 1.
  const struct {
    Profile profile;
    int16_t before, value;
    bool xor_mode;
    int after;
  } cases[] = {
      {Profile::cga, 1, 3, true, 2},       {Profile::cga, 1, 2, false, 2},      {Profile::cga, 2, 7, false, 3},
      {Profile::cga, 3, 6, true, 1},       {Profile::hercules, 1, 0, true, 1},  {Profile::hercules, 1, 5, true, 0},
      {Profile::hercules, 0, 5, false, 1}, {Profile::hercules, 1, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.profile) << ": " << c.before << " then " << c.value
                                    << (c.xor_mode ? " xor" : ""));
    open_on(c.profile);
    device_plot({9, 3}, c.before, false);
    device_plot({9, 3}, c.value, c.xor_mode);
    EXPECT_EQ(qv::platform::pixel_value(9, 3), c.after);
    // The rest of the screen must stay 0, whatever happens to this pixel.
    EXPECT_EQ(count_pixels(0), qv::platform::screen_width() * qv::platform::screen_height() - (c.after ? 1 : 0));
  }
}

TEST(DevicePlot, SetsNothingOffTheScreen) {
  open_vga();
  device_set_line_color(1);
  device_line({-5, 479}, {-1, 479});
  device_line({640, 0}, {645, 0});
  device_line({0, 480}, {0, 485});
  // The lines lie left of, right of and below the screen. Reading all of it also finds a pixel
  // that wrapped onto another row.
  EXPECT_EQ(lit_pixels(), Pixels{});
}

TEST(DrawCursor, XorsTheArrowAndASecondCallErasesIt) {
  const struct {
    Profile profile;
    int16_t background;  // colour index under the cursor
    // The arrow flips all four bits on VGA and EGA, so 1 becomes 14 and 15 becomes 0. On CGA and
    // Hercules it flips the lowest bit.
    int value_under, arrow_value;
  } cases[] = {
      {Profile::vga, 4, 1, 14}, {Profile::ega, 1, 15, 0}, {Profile::cga, 4, 1, 0},
      {Profile::cga, 0, 0, 1},  {Profile::hercules, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.profile));
    open_on(c.profile);
    device_fill_rectangle({0, 0}, {1, device_info().ndc_height}, c.background, 0);
    draw_cursor();
    // A newly opened driver has its cursor in the middle, (320,240) on a VGA, and the arrow's cell
    // extends right and down from there. Its tip is the cell's top left pixel, with the pixel
    // beside it left unset.
    const int x = (device_info().max_x + 1) / 2;
    const int y = (device_info().max_y + 1) / 2;
    EXPECT_EQ(count_pixels(c.arrow_value, x, y, x + 15, y + 15), ARROW_PIXELS);
    EXPECT_EQ(count_pixels(c.value_under, x, y, x + 15, y + 15), 256 - ARROW_PIXELS);
    EXPECT_EQ(qv::platform::pixel_value(x, y), c.arrow_value);
    EXPECT_EQ(qv::platform::pixel_value(x + 1, y), c.value_under);
    draw_cursor();
    EXPECT_EQ(count_pixels(c.value_under), qv::platform::screen_width() * qv::platform::screen_height());
  }
}

TEST(DrawCursor, DrawingReplacesAgainAfterwards) {
  for (Profile profile : {Profile::vga, Profile::ega}) {
    SCOPED_TRACE(static_cast<int>(profile));
    open_on(profile);
    device_fill_rectangle({0, 0}, {1, device_info().ndc_height}, 1, 0);
    draw_cursor();
    draw_cursor();
    device_set_line_color(2);
    device_line({0, 10}, {9, 10});
    // The background has value 15 here. If the XOR of the cursor were still in force, colour 2,
    // value 4, would come out as 11, and the rectangle below as 13 where it should be 2.
    EXPECT_EQ(count_pixels(4, 0, 10, 9, 10), 10);
    device_fill_rectangle(ndc_at(20, 20), ndc_at(30, 10), 3, 0);
    EXPECT_EQ(count_pixels(2, 20, 10, 30, 20), 11 * 11);
  }
}
