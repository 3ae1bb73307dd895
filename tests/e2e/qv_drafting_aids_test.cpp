// The drafting aids as a user meets them: the grid's dots on the screen of every adapter, a
// click that takes the nearest grid point exactly, ortho's level or plumb point, and what the
// message line says of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"

namespace {

using qv::Point;

// A click lands on a pixel: a fifth of a unit in the first window of the VGA.
constexpr double PIXEL = 0.25;

TEST(QvDraftingAids, TheGridShowsItsDotsOnEveryAdapterAndNoneWhereTheyWouldCrowd) {
  for (const Adapter& adapter : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(adapter.name);
    TemporaryDirectory directory;
    Session s(adapter);
    s.enter("grid").enter("10").screenshot("ten.png").enter("grid").enter("1").screenshot("one.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    // A part of the drawing area away from the prompt lines: the grid points from (-40, -20) to
    // (40, 30), each a dot, and nothing else.
    int left, top, right, bottom;
    s.pixel_of({-45, 35}, left, top);
    s.pixel_of({45, -25}, right, bottom);
    const Image ten = read_png("ten.png"), one = read_png("one.png");
    const uint32_t ground = ten.at(left, top);
    const int area = (right - left + 1) * (bottom - top + 1);
    for (int y = -20; y <= 30; y += 10)
      for (int x = -40; x <= 40; x += 10) {
        int px, py;
        s.pixel_of({double(x), double(y)}, px, py);
        EXPECT_EQ(unlike_around(ten, px, py, 1, ground), 1) << x << ", " << y;
      }
    EXPECT_EQ(area - pixels_in(ten, ground, left, top, right, bottom), 6 * 9);
    // Dots a unit apart would stand 2.4 to 5.4 pixels apart: none.
    EXPECT_EQ(pixels_in(one, ground, left, top, right, bottom), area);
  }
}

TEST(QvDraftingAids, GridSnapGivesTheNearestGridPointExactly) {
  struct Case {
    const char* spacing;
    Point clicked;
    Point grid;
  };
  const Case cases[] = {
      {"10", {21.3, 9.2}, {20, 10}},   {"10", {-14.1, -25.6}, {-10, -30}}, {"10", {4.4, -4.6}, {0, 0}},
      {"2.5", {7.1, 3.1}, {7.5, 2.5}}, {"1", {12.9, -7.1}, {13, -7}},
  };
  TemporaryDirectory directory;
  Session s;
  s.enter("gridsnap");
  for (const Case& c : cases) s.enter("grid").enter(c.spacing).choose("Points").screen(c.clicked).choose("Return");
  // Turned off, a click is where it falls.
  s.enter("gridsnap").choose("Points").screen({21.3, 9.2}).choose("Return");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto markers = saved("session.qvd", "marker");
  ASSERT_EQ(markers.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(markers[i].at(1), cases[i].grid.x);
    EXPECT_EQ(markers[i].at(2), cases[i].grid.y);
  }
  EXPECT_NEAR(markers.back().at(1), 21.3, PIXEL);
  EXPECT_NEAR(markers.back().at(2), 9.2, PIXEL);
  EXPECT_NE(markers.back().at(1), 20);
}

TEST(QvDraftingAids, OrthoHoldsAClickLevelOrPlumbFromTheLastPoint) {
  TemporaryDirectory directory;
  Session s;
  s.key("F8").choose("Lines").choose("2 pts").choose("Screen");
  s.enter("10,20").at({40, 23.5});       // level
  s.enter("10,20").at({13, 40});         // plumb
  s.at({33, 17}).at({45, 19});           // the first point is where it falls, the second level with it
  s.key("F8").enter("0,0").at({30, 4});  // off again
  s.choose("Return").choose("Return");
  // With grid snap: the grid point, then held level.
  s.enter("grid").enter("10").enter("gridsnap").enter("ortho");
  s.choose("Lines").choose("2 pts").enter("10,20").at({38, 26});
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = saved("session.qvd", "line");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].at(3), 20);
  EXPECT_NEAR(lines[0].at(2), 40, PIXEL);
  EXPECT_EQ(lines[1].at(2), 10);
  EXPECT_NEAR(lines[1].at(3), 40, PIXEL);
  EXPECT_NEAR(lines[2].at(0), 33, PIXEL);
  EXPECT_NEAR(lines[2].at(1), 17, PIXEL);
  EXPECT_EQ(lines[2].at(3), lines[2].at(1));
  EXPECT_NEAR(lines[3].at(2), 30, PIXEL);
  EXPECT_NEAR(lines[3].at(3), 4, PIXEL);
  EXPECT_EQ(lines[4], (std::vector<double>{10, 20, 40, 20}));
}

// With running snaps, grid snap and ortho all on: a click a running snap takes is left as it
// took it; any other is taken to the grid and then held level or plumb.
TEST(QvDraftingAids, ARunningSnapWinsOverGridSnapAndOrtho) {
  TemporaryDirectory directory;
  Session s;
  s.enter("snap end").enter("grid").enter("10").enter("gridsnap").enter("ortho");
  s.choose("Lines").choose("2 pts").choose("Screen").enter("0,0").enter("23,7");
  // The end of the first line, not the grid's (20, 10); then (40, 10), held level with it.
  s.move({23.5, 7.5}).at({23.5, 7.5}).move({41, 12}).at({41, 12});
  // The end again, neither held plumb nor level from (0, 30).
  s.enter("0,30").move({22.5, 6.5}).at({22.5, 6.5});
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = saved("session.qvd", "line");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], (std::vector<double>{23, 7, 40, 7}));
  EXPECT_EQ(lines[2], (std::vector<double>{0, 30, 23, 7}));
}

TEST(QvDraftingAids, TheMessageLineSaysEachNewState) {
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // each followed by Enter; "F8" is the key
    std::string said;
    int bells;
  };
  const Case cases[] = {
      {"a grid", {"grid", "10"}, "Grid 10", 0},
      {"a grid too fine to show", {"grid", "1"}, "Grid 1 (too fine to show here: zoom in)", 0},
      {"no grid", {"grid", "10", "grid", ""}, "Grid off", 0},
      {"grid snap without a grid", {"gridsnap"}, "Grid snap on (no grid)", 0},
      {"grid snap off", {"grid", "5", "gridsnap", "gridsnap"}, "Grid snap off", 0},
      {"ortho", {"ortho"}, "Ortho on", 0},
      {"ortho off by F8", {"ortho", "F8"}, "Ortho off", 0},
      {"a spacing not above 0", {"grid", "-5"}, "Grid spacing must be more than 0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory directory;
    Session s;
    for (const std::string& t : c.typed) t == "F8" ? s.key("F8") : s.enter(t);
    s.screenshot("said.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shown = prompt_line("said.png");
    EXPECT_EQ(shown.substr(0, shown.find('\n')), c.said) << shown;
    EXPECT_EQ(run.bells(), c.bells);
  }
}

}  // namespace
