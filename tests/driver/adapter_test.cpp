// Adapter detection, the mode of each adapter and the way back to text.
#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "driver/platform.hpp"
#include "support/log.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

// Detection runs on the bare machine: the device is not opened, so the answer cannot come from a
// state that opening left behind.
TEST(DetectAdapter, FindsTheAdapterOfEachMachine) {
  const struct {
    Profile profile;
    AdapterType expected;
  } cases[] = {
      {Profile::vga, ADAPTER_VGA},   {Profile::ega, ADAPTER_EGA},       {Profile::cga, ADAPTER_CGA},
      {Profile::hercules, ADAPTER_HERCULES}, {Profile::mono, ADAPTER_MONO}, {Profile::cga_bw, ADAPTER_CGA_BW},
      {Profile::none, ADAPTER_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.profile));
    qv::platform::reset_machine({.profile = c.profile});
    EXPECT_EQ(detect_adapter(), c.expected);
  }
}

// The byte is written after the reset, which sets up the machine anew. The VGA answer has to win
// whatever this byte says.
TEST(DetectAdapter, AVgaIsFoundEvenWithTheEgaByteSet) {
  qv::platform::reset_machine({.profile = Profile::vga});
  platform().write_bios_byte(0x87, 0x60);
  EXPECT_EQ(detect_adapter(), ADAPTER_VGA);
}

// The cursor column is (max_x + 1) / 2 and the row (max_y + 1) / 2, so 639 by 349 gives 320, 175.
// The heights are compared as exact doubles, which is why they stand here as fractions and not as
// rounded decimals.
TEST(DeviceOpen, EntersTheModeOfEachAdapter) {
  const struct {
    Profile profile;
    int16_t max_x, max_y;
    double ndc_height;
    DevicePoint cursor;
  } cases[] = {
      {Profile::vga, 639, 479, 0.8, {320, 240}},
      {Profile::ega, 639, 349, 59.0 / 75, {320, 175}},
      {Profile::cga, 319, 199, 6.0 / 7, {160, 100}},
      {Profile::hercules, 719, 347, 61.0 / 85, {360, 174}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.profile));
    open_on(c.profile);
    const DeviceInfo& info = device_info();
    EXPECT_EQ(info.max_x, c.max_x);
    EXPECT_EQ(info.max_y, c.max_y);
    EXPECT_EQ(info.ndc_height, c.ndc_height);
    EXPECT_EQ(info.char_height, 14);
    EXPECT_EQ(info.char_width, 8);
    EXPECT_EQ(qv::platform::screen_width(), c.max_x + 1);
    EXPECT_EQ(qv::platform::screen_height(), c.max_y + 1);
    // The screen must be blank before the cursor is drawn, or the pixels found below could not be
    // put down to the cursor.
    EXPECT_EQ(lit_pixels(), Pixels{});
    // The cursor starts in the middle: draw it and find its hot spot.
    draw_cursor();
    ASSERT_FALSE(lit_pixels().empty());
    // This relies on the hot spot coming first in the list that lit_pixels gives; a cursor of
    // another shape would need another way to find it.
    EXPECT_EQ(lit_pixels().front(), (Pixel{c.cursor.x, c.cursor.y}));
  }
}

// Both answers are tried, so that a constant result cannot pass.
TEST(DeviceOpen, NoticesWhetherAMouseAnswers) {
  for (bool mouse : {true, false}) {
    open_on(Profile::vga, mouse);
    EXPECT_EQ(device_mouse_present(), mouse);
  }
}

TEST(DeviceClose, GivesBackTheTextModeFoundAtOpen) {
  for (Profile p : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    SCOPED_TRACE(static_cast<int>(p));
    open_on(p);
    device_close();
    // Hercules goes back to mode 7, the other three to mode 3. A screen width of 0 shows that no
    // graphics screen is left.
    EXPECT_EQ(qv::platform::video_mode(), p == Profile::hercules ? 7 : 3);
    EXPECT_EQ(qv::platform::screen_width(), 0);
  }
}

// Negative indices wrap upwards: -1 counts as 15 and gives 13, where the plain remainder of C++
// would be -1. INT16_MIN is a multiple of 16 and so gives what index 0 gives.
TEST(ColorMap, MapsIndicesModuloSixteen) {
  open_vga();
  const struct {
    int16_t index, value;
  } cases[] = {{0, 0}, {1, 15}, {2, 4}, {5, 14}, {15, 13}, {16, 0}, {17, 15}, {-1, 13}, {-16, 0}, {INT16_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(map_color(c.index), c.value);
  }
}

TEST(DeviceOpen, ReportsAnUnsupportedAdapterAndDrawsNothing) {
  const struct {
    Profile profile;
    uint8_t text_mode;
  } cases[] = {{Profile::mono, 7}, {Profile::cga_bw, 2}, {Profile::none, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.profile));
    // Made anew for each case and before the device opens, so that the log holds this case's lines
    // alone.
    TemporaryDirectory directory;
    open_on(c.profile);
    EXPECT_EQ(log_lines(), (Lines{"Video adapter not supported "}));
    const DeviceInfo& info = device_info();
    EXPECT_EQ(info.max_x, 0);
    EXPECT_EQ(info.max_y, 0);
    EXPECT_EQ(info.ndc_height, 0.0);
    // The character cell keeps its size although the screen sizes are 0.
    EXPECT_EQ(info.char_height, 14);
    EXPECT_EQ(info.char_width, 8);
    EXPECT_TRUE(device_mouse_present());
    EXPECT_EQ(qv::platform::video_mode(), c.text_mode);

    // Conversions give 0 rather than dividing by the missing sizes.
    const DevicePoint p = ndc_to_device({0.5, 0.5});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    const Point q = device_to_ndc({10, 10});
    EXPECT_EQ(q.x, 0.0);
    EXPECT_EQ(q.y, 0.0);

    // None of these calls may draw, change the video mode or report again: the log must still hold
    // the single line from opening.
    device_line({0, 0}, {0, 0});
    device_fill_rectangle({0, 0}, {1, 1}, 1, 1);
    device_text({0, 0}, "A", {0, 0}, {1, 1});
    draw_cursor();
    device_close();
    EXPECT_EQ(qv::platform::video_mode(), c.text_mode);
    EXPECT_EQ(log_lines().size(), 1u);
  }
}
