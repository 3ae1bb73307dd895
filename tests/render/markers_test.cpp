// Markers: their strokes, and a size on the screen that no zoom changes.
#include <gtest/gtest.h>

#include <vector>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "render/chords.hpp"
#include "render/render.hpp"
#include "render/scene.hpp"
#include "render/segment_recorder.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using render_test::Segment;
using render_test::SegmentRecorder;

namespace {

class Markers : public render_test::SceneTest {
 protected:
  // A window 100 units wide over half the width of the screen: h = 200 * 0.008 = 1.6.
  void SetUp() override {
    // This calls the FreshStore step directly and not through SceneTest, so the only scene opened
    // is the one on the next line, with the window and viewport that the expected sizes are worked
    // out from.
    FreshStore::SetUp();
    render_test::open_scene(100, {0.25, 0.1}, {0.75, 0.4});
  }
};

void expect_segment(const Segment& s, Point start, Point end) {
  EXPECT_FLOAT_EQ(s.start.x, start.x);
  EXPECT_FLOAT_EQ(s.start.y, start.y);
  EXPECT_FLOAT_EQ(s.end.x, end.x);
  EXPECT_FLOAT_EQ(s.end.y, end.y);
}

// With h = 1.6 around {10, 10} the strokes run from 8.4 to 11.6. The order is checked as well: the
// upright stroke first, then the level one.
TEST_F(Markers, PlusIsTwoStrokesOfTheMarkerSizeEachSide) {
  SegmentRecorder recorder;
  render_marker(MARKER_PLUS, {10, 10});
  ASSERT_EQ(recorder.segments().size(), 2u);
  expect_segment(recorder.segments()[0], {10, 8.4}, {10, 11.6});
  expect_segment(recorder.segments()[1], {8.4, 10}, {11.6, 10});
}

// The 1.2 is 0.75 * 1.6, taken along x and along y for each end. Segments 0 and 1 are the strokes
// of the plus, so the diagonals start at index 2.
TEST_F(Markers, StarAddsDiagonalsThreeQuartersAsLong) {
  SegmentRecorder recorder;
  render_marker(MARKER_STAR, {0, 0});
  ASSERT_EQ(recorder.segments().size(), 4u);
  expect_segment(recorder.segments()[2], {-1.2, -1.2}, {1.2, 1.2});
  expect_segment(recorder.segments()[3], {-1.2, 1.2}, {1.2, -1.2});
}

// Half the width is 1.6 / 2 = 0.8 and half the height 0.8 * 1.25 = 1. The outline starts at the
// lower right corner and runs counter-clockwise.
TEST_F(Markers, BoxIsAQuarterTallerThanWide) {
  device_set_line_width(3);  // a wide outline is drawn side by side, so the sides reach the recorder
  SegmentRecorder recorder;
  render_marker(MARKER_BOX, {0, 0});
  ASSERT_EQ(recorder.segments().size(), 4u);
  expect_segment(recorder.segments()[0], {0.8, -1}, {0.8, 1});
  expect_segment(recorder.segments()[1], {0.8, 1}, {-0.8, 1});
}

TEST_F(Markers, CircleMarkersAreArcsOfThreeQuartersTheSize) {
  // 200 is the world units per full screen width, 100 / (0.75 - 0.25), and 1.2 is the radius, 0.75
  // * 1.6.
  const int16_t chords = arc_chord_count(200, 1.2, 360);
  const struct {
    int16_t kind;
    size_t segments;
  } cases[] = {{MARKER_CIRCLE_PLUS, 2u + chords}, {MARKER_DISC, size_t(chords)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SegmentRecorder recorder;
    render_marker(c.kind, {0, 0});
    ASSERT_EQ(recorder.segments().size(), c.segments);
    // The circle comes last and closes at angle 0, at x = 1.2. Had the plus come last, its level
    // stroke would end at 1.6.
    EXPECT_NEAR(recorder.segments().back().end.x, 1.2, 1e-4);
  }
}

TEST_F(Markers, KindsOutsideTheTableDrawNothing) {
  for (int16_t kind : {int16_t(MARKER_NONE), int16_t(-1), int16_t(6), int16_t(32767)}) {
    SCOPED_TRACE(kind);
    SegmentRecorder recorder;
    render_marker(kind, {0, 0});
    EXPECT_TRUE(recorder.segments().empty());
  }
}

// The starting corners are inside out, so the first pixel replaces all four. With no pixels the
// width stays hugely negative. Both edges count: columns 100 to 104 are 5 wide.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

Box bounds(const Pixels& pixels) {
  Box b;
  for (const Pixel& p : pixels) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

TEST_F(Markers, KeepTheirSizeOnTheScreenAtEveryZoom) {
  for (int16_t kind : {int16_t(MARKER_PLUS), int16_t(MARKER_BOX), int16_t(MARKER_DISC)}) {
    SCOPED_TRACE(kind);
    fresh_store();
    render_test::open_scene(100, {0.25, 0.1}, {0.75, 0.4});
    draw_marker(kind, {0, 0});
    const Box at_100 = bounds(lit_pixels());
    // This also rejects a blank screen, whose bounds would match at every zoom.
    EXPECT_GE(at_100.width(), 5);
    // To look the same, the marker must change its world size with the window: h is 0.16, 16 and
    // 1600 units at these three widths.
    for (double window_width : {10.0, 1000.0, 100000.0}) {
      SCOPED_TRACE(window_width);
      render_test::set_scene_window(window_width);  // redraws the marker
      const Box zoomed = bounds(lit_pixels());
      EXPECT_EQ(zoomed.width(), at_100.width());
      EXPECT_EQ(zoomed.height(), at_100.height());
    }
  }
}

TEST_F(Markers, BoxAndDiscAreFilledInTheElementColour) {
  const struct {
    int16_t kind;
    bool filled;
  } cases[] = {{MARKER_BOX, true}, {MARKER_DISC, true}, {MARKER_CIRCLE_PLUS, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh_store();
    render_test::open_scene(100, {0.25, 0.1}, {0.75, 0.4});
    set_color(3);
    draw_marker(c.kind, {0, 0});
    // The scene's view is made current before world_to_device is asked where the marker's centre
    // lies.
    render_test::use_scene_view();
    const DevicePoint centre = world_to_device({0, 0});
    // Off both strokes of a plus and inside the outline.
    EXPECT_EQ(qv::platform::pixel_value(centre.x + 1, centre.y + 1), c.filled ? map_color(3) : 0);
  }
}

// Only the order of the two sizes is checked, since whole pixels blur the 1.25 ratio of such a
// small box.
TEST_F(Markers, BoxIsTallerThanWideOnTheScreen) {
  draw_marker(MARKER_BOX, {0, 0});
  const Box box = bounds(lit_pixels());
  EXPECT_GT(box.height(), box.width());
}

}  // namespace
