// Patterned lines of any width, and the colour values they set on each adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

TEST(DeviceLine, MinorCoordinateStepsWhenTheSumReachesTheLength) {
  open_vga();
  // The sum starts at 0 and grows by 2 a step. It reaches 6 at x = 3, where y steps and 5 is taken
  // off, and exactly 5 at x = 5, where y steps again. Waiting for more than 5 would end the line
  // on the wrong row.
  device_line({0, 0}, {5, 2});
  EXPECT_EQ(lit_pixels(), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}));
}

TEST(DeviceLine, RunsFromStartToEndInEveryDirection) {
  // The second line is the one from the test above drawn backwards, and it sets other pixels:
  // (2,1) and not (2,0). Swapping the ends to simplify the drawing would therefore change the
  // picture.
  const struct {
    DevicePoint s, e;
    Pixels expected;
  } cases[] = {
      {{7, 7}, {7, 7}, {{7, 7}}},
      {{5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {{3, 0}, {3, 3}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {{0, 2}, {2, 0}, {{0, 2}, {1, 1}, {2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s.x << "," << c.s.y << " to " << c.e.x << "," << c.e.y);
    open_vga();
    device_line(c.s, c.e);
    // The expected pixels are listed in drawing order and have to be sorted to compare with what
    // is read off the screen.
    EXPECT_EQ(lit_pixels(), sorted(c.expected));
  }
}

TEST(DeviceLine, StyleTwoDrawsEightOnEightOff) {
  open_vga();
  device_set_line_style(2);
  device_line({0, 0}, {19, 0});
  // The pattern FF00FF00h is used from bit 31 down: eight on, eight off, and the last four steps
  // on again.
  EXPECT_EQ(lit_pixels(), span(0, 0, 7) + span(0, 16, 19));
}

// A start that shares its row or its column with the last end counts as going on, even across a
// gap. (0,20) shares neither with (9,10), so that line starts again at bit 31 and has its first
// eight pixels on.
TEST(DeviceLine, KeepsTheDashPhaseUnlessTheLineStartsAtANewPoint) {
  // The first line, (0,10) to (9,10), uses bits 31..22 of FF00FF00h; a line that goes on
  // takes bit 21 next, so its first 6 steps are off and the next 5 on.
  const struct {
    const char* name;
    DevicePoint s, e;
    Pixels expected;
  } cases[] = {
      {"from the end", {9, 10}, {19, 10}, span(10, 15, 19)},
      {"from the same row", {30, 10}, {40, 10}, span(10, 36, 40)},
      {"from the same column", {9, 20}, {9, 30}, {{9, 26}, {9, 27}, {9, 28}, {9, 29}, {9, 30}}},
      {"from a new point", {0, 20}, {10, 20}, span(20, 0, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_vga();
    device_set_line_style(2);
    device_line({0, 10}, {9, 10});
    device_line(c.s, c.e);
    EXPECT_EQ(lit_pixels(), sorted(span(10, 0, 7) + c.expected));
  }
}

TEST(DeviceLine, WidensAcrossTheMajorDirection) {
  const struct {
    int16_t width;
    // Half the width, rounded down, goes on either side of the centre pixel, so an even width
    // grows by one: 4 gives 2 + 1 + 2 = 5. The sign is dropped, and widths 0 and 1 both leave the
    // centre alone.
    int across;  // pixels set per step
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 5}, {5, 5}, {-3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    open_vga();
    device_set_line_width(c.width);
    device_line({10, 20}, {30, 20});
    const int h = c.across / 2;
    EXPECT_EQ(lit_pixels(), box(10, 20 - h, 30, 20 + h));
  }
}

TEST(DeviceLine, WidensADiagonalHorizontally) {
  open_vga();
  device_set_line_width(3);
  device_line({10, 10}, {14, 14});
  Pixels expected;
  // With as many steps in x as in y, the line is treated as a steep one: the extra pixels go left
  // and right of it, three to a row.
  for (int t = 0; t <= 4; ++t) expected = expected + span(10 + t, 9 + t, 11 + t);
  EXPECT_EQ(lit_pixels(), expected);
}

TEST(DeviceLine, AWideLineStopsAtTheScreenEdge) {
  // Width 5 reaches two pixels to either side, so around column 0 the columns -2 and -1 must drop
  // out and 0 to 2 remain. Width 30001 reaches 15000 rows and covers the full height. The whole
  // screen is compared, so a pixel that wrapped to another row would show up.
  const struct {
    int16_t width;
    DevicePoint s, e;
    Pixels expected;
  } cases[] = {
      {5, {0, 0}, {0, 3}, box(0, 0, 2, 3)},
      {5, {639, 476}, {639, 479}, box(637, 476, 639, 479)},
      {5, {10, 479}, {12, 479}, box(10, 477, 12, 479)},
      {30001, {5, 0}, {9, 0}, box(5, 0, 9, 479)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " from " << c.s.x << "," << c.s.y);
    open_vga();
    device_set_line_width(c.width);
    device_line(c.s, c.e);
    EXPECT_EQ(lit_pixels(), c.expected);
  }
}

TEST(DeviceLine, ChangesOnlyItsOwnPixelsOfTheBytesItCrosses) {
  // Colour 2 is value 4 and colour 3 value 2 on a VGA.
  const struct {
    DevicePoint s, e;
  } cases[] = {{{3, 0}, {12, 0}}, {{2, 0}, {14, 1}}, {{13, 0}, {4, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s.x << "," << c.s.y << " to " << c.e.x << "," << c.e.y);
    open_vga();
    device_set_line_color(2);
    device_line({0, 0}, {15, 0});
    device_line({0, 1}, {15, 1});
    device_set_line_color(3);
    device_line(c.s, c.e);
    // These lines all run mainly in x and set one pixel a column: 3 to 12 is 10 pixels, which
    // leaves 22 of the 32 prepared ones. Values 4 and 2 have no bit in common, so a pixel that
    // mixed them would read 6 and be missing from both counts.
    const int lit = std::abs(c.e.x - c.s.x) + 1;
    EXPECT_EQ(count_pixels(2, 0, 0, 15, 1), lit);
    EXPECT_EQ(count_pixels(4, 0, 0, 15, 1), 32 - lit);
    EXPECT_EQ(qv::platform::pixel_value(c.s.x, c.s.y), 2);
    EXPECT_EQ(qv::platform::pixel_value(c.e.x, c.e.y), 2);
  }
}

TEST(DeviceLine, SetsTheMappedColourValueOnEachAdapter) {
  // Index 18 gives the same value as index 2, since indices repeat after 16. Some indices map to
  // 0, the value of the empty screen.
  const struct {
    Profile profile;
    int16_t color;
    int value;
  } cases[] = {
      {Profile::vga, 1, 15},  {Profile::vga, 2, 4},        {Profile::vga, 18, 4},  {Profile::vga, -1, 13},
      {Profile::ega, 12, 9},  {Profile::cga, 1, 3},        {Profile::cga, 2, 0},   {Profile::cga, 5, 2},
      {Profile::cga, 4, 1},   {Profile::hercules, 2, 1},   {Profile::hercules, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.profile) << " colour " << c.color);
    open_on(c.profile);
    device_set_line_color(c.color);
    device_line({3, 4}, {12, 4});
    EXPECT_EQ(count_pixels(c.value, 3, 4, 12, 4), 10);
    // A line of value 0 cannot be told from the background, so in that case the whole screen has
    // to count as 0.
    EXPECT_EQ(count_pixels(0), qv::platform::screen_width() * qv::platform::screen_height() - (c.value ? 10 : 0));
  }
}

// Width 0 sets one pixel a step as width 1 does, but tests each against the screen and the
// clip box; a solid line of width 1 wholly inside both is written without the tests. Each
// line is followed by a dashed one that goes on from its end, in the phase it left.
TEST(DeviceLine, ASolidLineOfWidthOneSetsWhatThePixelByPixelPathSets) {
  const struct {
    DevicePoint s, e;
    bool clipped;  // with device_clip to 10..50, 10..50
  } lines[] = {
      {{3, 5}, {40, 9}, false},    {{40, 9}, {3, 5}, false},    {{10, 2}, {12, 60}, false},
      {{100, 100}, {60, 140}, false}, {{0, 50}, {31, 50}, false}, {{0, 60}, {63, 61}, false},
      {{5, 5}, {5, 5}, false},     {{-3, 4}, {20, 4}, false},   {{20, 20}, {40, 45}, true},
      {{0, 30}, {60, 30}, true},
  };
  // The two runs differ in nothing but the width of the first line. The dashed line has 41 pixels,
  // more than the 32 bits of the pattern, so a phase left one step off shows in the result.
  auto draw = [](const DevicePoint& s, const DevicePoint& e, bool clipped, int16_t width) {
    if (clipped) device_clip({10, 10}, {50, 50});
    device_set_line_width(width);
    device_line(s, e);
    device_set_line_width(1);
    device_set_line_style(2);
    device_line(e, {static_cast<int16_t>(e.x + 40), e.y});
    device_unclip();
    return lit_pixels();
  };
  for (Profile profile : {Profile::vga, Profile::hercules, Profile::cga}) {
    for (const auto& l : lines) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": " << l.s.x << "," << l.s.y << " to " << l.e.x
                                      << "," << l.e.y << (l.clipped ? " clipped" : ""));
      open_on(profile);
      const Pixels tested = draw(l.s, l.e, l.clipped, 0);
      open_on(profile);
      EXPECT_EQ(draw(l.s, l.e, l.clipped, 1), tested);
      // Guards against both paths agreeing because neither drew anything.
      EXPECT_FALSE(tested.empty());
    }
  }
}

// A polyline's lines share one sink and one set-up; each sets what device_line sets, in the
// dash phase it leaves, where lines meet in one byte, cross the screen's edge or go back.
TEST(DevicePolyline, SetsWhatItsLinesSetOneByOne) {
  const std::vector<DevicePoint> polylines[] = {
      {{3, 5}, {9, 6}, {12, 14}, {13, 14}, {40, 9}},
      {{100, 100}, {60, 140}, {100, 100}, {101, 100}},
      {{-5, 2}, {20, 2}, {20, -4}, {30, 8}},
      {{7, 7}},
  };
  auto draw = [](const std::vector<DevicePoint>& points, int16_t style, int16_t width, bool at_once) {
    device_set_line_style(style);
    device_set_line_width(width);
    if (at_once) {
      device_polyline(points.data(), static_cast<int>(points.size()));
    } else {
      for (size_t i = 0; i + 1 < points.size(); ++i) device_line(points[i], points[i + 1]);
    }
    // The phase it leaves shows in a dashed line that goes on from its end.
    device_set_line_style(2);
    device_line(points.back(), {static_cast<int16_t>(points.back().x + 30), points.back().y});
    return lit_pixels();
  };
  for (Profile profile : {Profile::vga, Profile::hercules, Profile::cga}) {
    for (const auto& points : polylines) {
      for (const auto& [style, width] : {std::pair<int16_t, int16_t>{0, 1}, {3, 1}, {0, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": from " << points[0].x << "," << points[0].y
                                        << " style " << style << " width " << width);
        open_on(profile);
        const Pixels one_by_one = draw(points, style, width, false);
        open_on(profile);
        EXPECT_EQ(draw(points, style, width, true), one_by_one);
        EXPECT_FALSE(one_by_one.empty());
      }
    }
  }
}

// A line that crosses the clip box sets there what it sets drawn whole, in any style and width,
// and leaves the dash phase where the whole line leaves it.
TEST(DeviceLine, AClippedLineSetsInsideTheClipBoxWhatTheWholeLineSetsThere) {
  std::mt19937 random(25);
  auto coordinate = [&random](int low, int high) { return int16_t(low + int(random() % unsigned(high - low + 1))); };
  for (Profile profile : {Profile::vga, Profile::hercules, Profile::cga}) {
    for (int round = 0; round < 80; ++round) {
      const DevicePoint s{coordinate(-200, 840), coordinate(-200, 680)},
          e{coordinate(-200, 840), coordinate(-200, 680)};
      const DevicePoint low{coordinate(0, 300), coordinate(0, 150)};
      const DevicePoint high{int16_t(low.x + coordinate(0, 300)), int16_t(low.y + coordinate(0, 40))};
      const auto style = int16_t(random() % 8), width = int16_t(1 + 2 * (random() % 3));
      SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": " << s.x << "," << s.y << " to " << e.x << ","
                                      << e.y << " style " << style << " width " << width);
      auto draw = [&](bool clipped) {
        open_on(profile);
        device_set_line_style(style);
        device_set_line_width(width);
        if (clipped) device_clip(low, high);
        device_line(s, e);
        device_unclip();
        Pixels inside;
        for (int y = low.y; y <= std::min<int>(high.y, qv::platform::screen_height() - 1); ++y)
          for (int x = low.x; x <= std::min<int>(high.x, qv::platform::screen_width() - 1); ++x)
            if (qv::platform::pixel_value(x, y) != 0) inside.push_back({x, y});
        return std::pair{inside, driver_state().pattern_mask};
      };
      EXPECT_EQ(draw(true), draw(false));
    }
  }
}
