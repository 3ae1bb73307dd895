// Filled upright rectangles, whose rows are written at once, against the same outline filled
// point by point as a closed polyline.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "driver/device.hpp"
#include "qv/machine.hpp"
#include "qv/pictor.hpp"
#include "render/segment_recorder.hpp"
#include "support/log.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

struct Case {
  Point centre;
  double length, width;
  int16_t line_width = 1, line_style = 0, interior = 0;
  double scale = 1;  // of the reference that shows it
};

// The corners as the rectangle places them: from the lower right counter-clockwise.
std::vector<Point> corners(const Case& c) {
  const double hx = c.length / 2, hy = c.width / 2;
  const Point& o = c.centre;
  return {{o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}, {o.x - hx, o.y - hy}};
}

struct Scene {
  std::vector<int> pixels;
  std::vector<render_test::Segment> sides;  // that reached the screen as segments
};

// A scene on a fresh machine: the shape seen through a reference in a view over part of the
// screen, a dashed line that goes on from its first corner (so the line pattern it leaves
// shows), then a crossing line erased, which redraws the shape clipped to that line's box.
Scene scene(Profile profile, const Case& c, const std::function<void()>& draw_shape) {
  TemporaryDirectory directory;
  qv::platform::reset_machine({.profile = profile});
  open_graphics();
  Point a{0.1, 0.05}, b{0.7, device_info().ndc_height * 0.8};
  open_view("V", a, b, 0, 0);
  set_window("V", 40, 30);
  open_structure("P");
  set_color(1);
  set_line_width(c.line_width);
  set_line_style(c.line_style);
  set_interior_style(c.interior);
  draw_shape();
  open_structure("S");
  post_structure_to_view("S", "V");
  Scene seen;
  {
    render_test::SegmentRecorder recorder;
    draw_reference("P", {0, 0}, 0, c.scale);
    seen.sides = recorder.segments();
  }
  set_interior_style(1);
  set_line_width(1);
  set_line_style(1);
  const Point first = corners(c)[0];
  draw_line({first.x * c.scale, first.y * c.scale}, {19, -14});
  open_structure("T");
  post_structure_to_view("T", "V");
  set_line_style(0);
  draw_line({-19, 0.4}, {19, 0.6});
  close_structure("T");
  structure_visibility("T", OFF);

  for (int y = 0; y < qv::platform::screen_height(); ++y)
    for (int x = 0; x < qv::platform::screen_width(); ++x) seen.pixels.push_back(qv::platform::pixel_value(x, y));
  close_graphics();
  return seen;
}

Scene rectangle_scene(Profile profile, const Case& c) {
  return scene(profile, c, [&] { draw_rectangle(c.centre, c.length, c.width, 0, 0); });
}

// Pixel sizes here: about 9.6 pixels a unit across, 10 up on VGA.
const Case CASES[] = {
    {{0, 0}, 10, 6},
    {{0.13, 0.37}, 7, 5},
    {{0.05, -0.05}, 8, 4},
    {{3, 3}, 0.1, 0.1},   // one pixel
    {{3, 3}, 0.15, 0.25},  // two by three
    {{-4, 2}, 0.3, 0.12},
    {{-4, 2}, 0.12, 0.3},
    {{5, -5}, 6, 0.05},  // one row
    {{5, -5}, 0.05, 6},  // one column
    {{0, 0}, 10, 6, 1, 0, 0, -1},  // turned half round by the reference: its first corner is the upper left
    {{3, 3}, 0.1, 0.2, 1, 0, 0, -1},
    {{18, 0}, 4, 6},      // the right side on the window's edge
    {{19, 0}, 4, 6},      // partly outside the window
    {{0, -14}, 8, 4},     // partly below it
    {{0, 0}, 10, 6, 3},   // wide outlines
    {{0, 0}, 0.3, 0.2, 5},
    {{0, 0}, 10, 6, 1, 2},  // dashed
    {{0, 0}, 10, 6, 1, 0, 1},  // hollow
    {{0, 0.5}, 10, 0.3},  // across the erased line
};

}  // namespace

TEST(FilledRectangle, HasThePixelsOfItsOutlineFilledAsAPolyline) {
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(testing::Message() << qv::platform::profile_name(profile) << " centre " << c.centre.x << ","
                                      << c.centre.y << " size " << c.length << "x" << c.width << " width "
                                      << c.line_width << " style " << c.line_style << " interior " << c.interior);
      const auto rectangle = rectangle_scene(profile, c).pixels;
      const auto polyline = scene(profile, c, [&] {
                              const std::vector<Point> points = corners(c);
                              draw_polyline(MARKER_NONE, 1, 4, points.data());
                            }).pixels;
      ASSERT_EQ(rectangle.size(), polyline.size());
      size_t differ = 0;
      for (size_t i = 0; i < rectangle.size(); ++i) differ += rectangle[i] != polyline[i];
      EXPECT_EQ(differ, 0u);
      EXPECT_GT(rectangle.size() - std::count(rectangle.begin(), rectangle.end(), 0), 0u);  // something shows
    }
  }
}

// The comparison above holds only if the rows are really written at once where they can be.
TEST(FilledRectangle, DrawsNoSidesWhereItIsUprightAndInsideTheWindow) {
  const struct {
    Case shape;
    size_t sides;
  } cases[] = {
      {{{0, 0}, 10, 6}, 0},
      {{{0, 0}, 0.1, 0.1}, 1},  // under a pixel: drawn as a dot, one segment of no length
      {{{0, 0}, 10, 6, 1, 0, 0, -1}, 4},  // turned half round
      {{{19, 0}, 4, 6}, 4},           // partly outside the window
      {{{0, 0}, 10, 6, 3}, 4},        // wide outline
      {{{0, 0}, 10, 6, 1, 2}, 4},     // dashed
      {{{0, 0}, 10, 6, 1, 0, 1}, 4},  // hollow
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape.centre.x << " " << c.shape.length << " " << c.shape.line_width << " "
                                    << c.shape.line_style << " " << c.shape.interior);
    EXPECT_EQ(rectangle_scene(Profile::vga, c.shape).sides.size(), c.sides);
  }
}
