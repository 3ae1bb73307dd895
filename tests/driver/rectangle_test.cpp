// Filled and framed rectangles.
#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

// Takes the top left and bottom right pixels. NDC y grows upwards, so the lower left corner that
// goes first is made from x1 and y2.
void fill_box(int x1, int y1, int x2, int y2, int16_t color, int16_t frame = 0) {
  device_fill_rectangle(ndc_at(x1, y2), ndc_at(x2, y1), color, frame);
}

}  // namespace

TEST(DeviceFillRectangle, FillsWholeAndPartialBytes) {
  const struct {
    int x1, x2;
  } cases[] = {{3, 12}, {2, 5}, {8, 15}, {0, 23}, {7, 8}, {300, 319}};
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": " << c.x1 << ".." << c.x2);
      open_on(profile);
      fill_box(c.x1, 5, c.x2, 7, 1);
      EXPECT_EQ(lit_pixels(), box(c.x1, 5, c.x2, 7));
    }
  }
}

TEST(DeviceFillRectangle, HerculesClearsTheBoxWhateverTheColour) {
  open_on(Profile::hercules);
  // The lit band reaches past the box on all four sides, which shows both that the box is cleared
  // and that its surroundings are kept.
  for (int16_t y = 4; y <= 8; ++y) device_line({0, y}, {30, y});
  fill_box(3, 5, 12, 7, 1);
  Pixels expected;
  for (const Pixel& p : box(0, 4, 30, 8))
    if (p.x < 3 || p.x > 12 || p.y < 5 || p.y > 7) expected.push_back(p);
  EXPECT_EQ(lit_pixels(), expected);
}

TEST(DeviceFillRectangle, FramesInTheColourThatStandsOut) {
  const struct {
    int16_t color;
    int fill_value, frame_value;
    // Index 16 repeats index 0 and so gets the same light frame; index 3 gets a frame of index 0.
    int16_t frame_color;
  } cases[] = {{0, 0, 15, 1}, {3, 2, 0, 0}, {16, 0, 15, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    open_vga();
    fill_box(0, 0, 639, 479, 4);
    // The frame has to come out solid and one pixel wide in spite of this style and width. The
    // call leaves the line state at 0 and 1, and both colours at the frame's.
    device_set_line_style(2);
    device_set_line_width(3);
    fill_box(10, 20, 40, 30, c.color, 1);
    // Two full rows of 31 pixels, and two pixels in each of the 9 rows between them.
    const int border = 2 * 31 + 2 * 9;
    EXPECT_EQ(count_pixels(c.frame_value, 10, 20, 40, 30), border);
    EXPECT_EQ(count_pixels(c.fill_value, 11, 21, 39, 29), 29 * 9);
    EXPECT_EQ(count_pixels(1), 640 * 480 - 31 * 11);  // index 4 is blue, value 1
    const DrawingState& s = drawing_state();
    EXPECT_EQ(s.line_color, c.frame_color);
    EXPECT_EQ(s.text_color, c.frame_color);
    EXPECT_EQ(s.line_style, 0);
    EXPECT_EQ(s.line_width, 1);
  }
}

TEST(DeviceFillRectangle, PutsInvertedCornersInOrder) {
  open_vga();
  device_fill_rectangle(ndc_at(40, 10), ndc_at(10, 30), 1, 0);
  EXPECT_EQ(lit_pixels(), box(10, 10, 40, 30));
}

TEST(DeviceFillRectangle, StaysOnTheScreen) {
  for (Profile profile : {Profile::vga, Profile::hercules, Profile::cga}) {
    SCOPED_TRACE(static_cast<int>(profile));
    open_on(profile);
    // The frame is asked for but lies outside the screen. If the box were cut to the screen before
    // framing, a border of value 0 would appear along the edges.
    device_fill_rectangle({-1, -1}, {2, 2}, 1, 1);
    if (profile == Profile::hercules)
      EXPECT_EQ(lit_pixels(), Pixels{});
    else
      EXPECT_EQ(count_pixels(0), 0);
  }
}
