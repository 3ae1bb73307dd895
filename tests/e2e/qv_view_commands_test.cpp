// The view-command buttons of qv: ZOOM, PAN, FULL, SVIEW, RVIEW and CLEAR, from the main
// menu and in the middle of other requests. The drawing area's window is read back through
// the points that clicks at fixed places of the screen give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/qv_session.hpp"

namespace {

using qv::Point;

const Window FIRST = first_window(VGA);
constexpr double PROBE_STEP = 40;  // in the first window's units, to the right of the centre

// Places markers where the drawing area's centre and a point PROBE_STEP first-window units
// to its right lie now, and goes back to the main menu.
Session& probe(Session& s) {
  s.assume_window(FIRST).choose("Points").screen({0, 0}).screen({PROBE_STEP, 0});
  return s.choose("Return");
}

struct Seen {
  Point centre;
  double width;
};

// The window the last two markers of a drawing show.
Seen seen_window(const Elements& drawing) {
  if (drawing.size() < 2) return {{0, 0}, 0};
  const Point centre = marker_position(drawing[drawing.size() - 2]);
  const Point right = marker_position(drawing.back());
  return {centre, (right.x - centre.x) * (FIRST.max.x - FIRST.min.x) / PROBE_STEP};
}

// Clicks land on pixels, a fifth of a unit of the first window: the corners and centres
// given by clicks are that far off, and the probe's step as well.
testing::AssertionResult window_is(const Elements& drawing, Point centre, double width) {
  const Seen seen = seen_window(drawing);
  const double pixel = (FIRST.max.x - FIRST.min.x) / 480;
  if (std::fabs(seen.centre.x - centre.x) <= 1.5 * pixel && std::fabs(seen.centre.y - centre.y) <= 1.5 * pixel &&
      std::fabs(seen.width - width) <= 5 * pixel)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the window is centred on (" << seen.centre.x << ", " << seen.centre.y
                                     << ") and " << seen.width << " wide";
}

// The window a ZOOM to these corners gives: as wide as the box, as high as the area's
// proportions make it, about the box's centre.
Window zoomed(Point a, Point b) {
  const double half_height = (b.x - a.x) / 2 * (FIRST.max.y / FIRST.max.x);
  const Point c{(a.x + b.x) / 2, (a.y + b.y) / 2};
  return {{a.x, c.y - half_height}, {b.x, c.y + half_height}};
}

const Point LOWER_LEFT{-10, 0}, UPPER_RIGHT{30, 10};  // a zoom to the centre (10, 5), 40 wide
const Point ZOOMED_CENTRE{10, 5};
constexpr double ZOOMED_WIDTH = 40;

Session& zoom_in(Session& s) { return s.choose("ZOOM").at(LOWER_LEFT).at(UPPER_RIGHT); }

TEST(QvViewCommands, ZoomPanRestoreAndFull) {
  TemporaryDirectory directory;
  Session s;
  probe(s).dump();
  probe(zoom_in(s.choose("SVIEW"))).dump();
  s.assume_window(zoomed(LOWER_LEFT, UPPER_RIGHT)).choose("PAN").at({20, 5});
  probe(s).dump();
  probe(s.choose("RVIEW")).dump();
  probe(zoom_in(s).choose("FULL")).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps(), 5u);
  EXPECT_TRUE(window_is(run.drawing(0), {0, 0}, 100)) << "at start-up";
  EXPECT_TRUE(window_is(run.drawing(1), ZOOMED_CENTRE, ZOOMED_WIDTH)) << "after ZOOM";
  EXPECT_TRUE(window_is(run.drawing(2), {20, 5}, ZOOMED_WIDTH)) << "after PAN";
  EXPECT_TRUE(window_is(run.drawing(3), {0, 0}, 100)) << "after RVIEW";
  EXPECT_TRUE(window_is(run.drawing(4), {0, 0}, 100)) << "after FULL";
  EXPECT_EQ(run.messages(), Lines{});
}

// Corners on one horizontal or vertical line, or twice the same click: the window stays, and
// the program goes on.
TEST(QvViewCommands, ZoomToALineOrAPointIsRefused) {
  struct Case {
    const char* name;
    Point second;  // after (-10, 5)
  } cases[] = {{"a horizontal line", {20, 5}}, {"a vertical line", {-10, 20}}, {"a point", {-10, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    probe(s.choose("ZOOM").at({-10, 5}).at(c.second)).dump().choose("Exit");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.messages(), Lines{"The corners specified in ZOOM are the same point "});
    EXPECT_TRUE(window_is(run.drawing(), {0, 0}, 100));
  }
}

// A menu choice while ZOOM waits for its second corner: the choice is taken (the LINES menu
// comes, and its Return leads back) and the window stays.
TEST(QvViewCommands, AMenuChoiceDuringZoomAbandonsIt) {
  TemporaryDirectory directory;
  Session s;
  s.choose("ZOOM").at(LOWER_LEFT).choose("Lines").choose("Return");
  const Session::Run run = probe(s).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(window_is(run.drawing(), {0, 0}, 100));
}

// FULL's button is drawn over x -45..-5 and y -6.5..8.5 of the button row, but answers over
// x -50..-10 and y -10..5.
TEST(QvViewCommands, AButtonAnswersToItsOwnBoxNotTheDrawnOne) {
  struct Case {
    const char* where;
    Point at;
    bool hits;
  } cases[] = {{"left of the drawn box", {-48, 0}, true},
               {"at the answering box's lower left", {-49.5, -9.5}, true},
               {"in the drawn box's right-most units", {-7, 0}, false},
               {"in the drawn box's top units", {-25, 7}, false},
               {"under the top units", {-25, 4}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TemporaryDirectory directory;
    Session s;
    const Session::Run run = probe(zoom_in(s).in_button_row(c.at)).dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    if (c.hits)
      EXPECT_TRUE(window_is(run.drawing(), {0, 0}, 100));
    else
      EXPECT_TRUE(window_is(run.drawing(), ZOOMED_CENTRE, ZOOMED_WIDTH));
  }
}

// FULL leaves the window a CLEAR goes back to as it was after the ZOOM.
TEST(QvViewCommands, ClearAfterFullReturnsToTheZoomedWindow) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").coordinate({1, 1}).choose("Return");
  zoom_in(s).choose("FULL").choose("CLEAR").enter("y").dump();
  const Session::Run run = probe(s).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {}));
  EXPECT_TRUE(window_is(run.drawing(), ZOOMED_CENTRE, ZOOMED_WIDTH));
}

// Only a lone y or Y empties the drawing; the next element then starts the ids again.
TEST(QvViewCommands, ClearEmptiesTheDrawingOnlyWhenAnsweredY) {
  struct Case {
    const char* answer;
    bool clears;
  } cases[] = {{"y", true}, {"Y", true}, {"yes", false}, {"", false}, {"N", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.answer + "\"");
    TemporaryDirectory directory;
    Session s;
    s.choose("Points").coordinate({1, 1}).choose("Return");
    s.choose("CLEAR").enter(c.answer).choose("Points").coordinate({2, 2});
    const Session::Run run = s.dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    if (c.clears)
      EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({2, 2})}}));
    else
      EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({1, 1})}, {1, marker({2, 2})}}));
  }
}

// A button pressed while ZOOM waits for its second corner ends the zoom and runs instead: after
// the PAN the drawing area's window is the panned one, and the next click is no corner.
TEST(QvViewCommands, PanWhileZoomWaitsForItsSecondCornerEndsTheZoom) {
  TemporaryDirectory directory;
  Session s;
  s.choose("ZOOM").at(LOWER_LEFT).choose("PAN").at({20, 0});
  s.assume_window({{FIRST.min.x + 20, FIRST.min.y}, {FIRST.max.x + 20, FIRST.max.y}}).at(UPPER_RIGHT);
  const Session::Run run = probe(s).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(window_is(run.drawing(), {20, 0}, FIRST.max.x - FIRST.min.x));
}

// PAN while "Parallel" asks for its line: the question comes again and the pick, in the
// panned window, goes on into the command.
TEST(QvViewCommands, AViewCommandDuringAPickRunsAndThePickIsAskedAgain) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Lines").choose("2 pts").coordinate({0, 0}).coordinate({20, 0});
  s.choose("Return").choose("Parallel").choose("PAN").at({10, 0});
  s.assume_window({{FIRST.min.x + 10, FIRST.min.y}, {FIRST.max.x + 10, FIRST.max.y}}).at({15, 0}).enter("3");
  const Session::Run run = probe(s.choose("Return")).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 4u) << testing::PrintToString(drawing);
  EXPECT_TRUE(drawn_as(drawing[1], line({0, -3}, {20, -3})));
  EXPECT_TRUE(window_is(drawing, {10, 0}, 100));
}

// Each step of the wheel makes the window 1.25 times smaller (up) or larger (down), about the
// point under the cursor, which stays where it is. It works at any question, which goes on,
// and ZOOM's window after it is the one CLEAR comes back to.
TEST(QvViewCommands, TheWheelZoomsAboutTheCursorBothWays) {
  const Point under_cursor{10, 5};
  TemporaryDirectory directory;
  Session s;
  probe(s.wheel(true, under_cursor)).dump();
  // The cursor's pixel shows the same world point in every window the wheel gives.
  s.wheel(false, under_cursor).wheel(false, under_cursor);
  // During a typed point: the question stays and takes the answer.
  s.choose("Points").choose("Coordinate").wheel(false, under_cursor).enter("1").enter("2");
  s.choose("Return").choose("CLEAR").enter("y");
  probe(s).dump();
  // Over the menu area the wheel does nothing.
  s.line("wheel up 80 200");
  probe(s).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps(), 3u);
  auto about_cursor = [&](double width) {
    const double f = width / 100;
    return Point{static_cast<double>(under_cursor.x * (1 - f)), static_cast<double>(under_cursor.y * (1 - f))};
  };
  EXPECT_TRUE(window_is(run.drawing(0), about_cursor(80), 80)) << "one step up";
  EXPECT_TRUE(window_is(run.drawing(1), about_cursor(156.25), 156.25)) << "three down, then CLEAR";
  EXPECT_TRUE(window_is(run.drawing(2), about_cursor(156.25), 156.25)) << "the wheel over the menus";
  EXPECT_EQ(run.messages(), Lines{});
}

// ZOOM's first question takes "out", one step of 2 about the window's centre, and "fit", the
// drawing with a tenth to spare in the area's proportions; "fit" with nothing drawn says so.
TEST(QvViewCommands, ZoomOutAndFitTheDrawing) {
  TemporaryDirectory directory;
  Session s;
  s.choose("ZOOM").enter("fit").screenshot("empty.png");
  probe(s.choose("ZOOM").enter(" OUT ")).dump();
  lines_through(s, {{{60, 0}, {-60, 30}}});
  probe(s.choose("ZOOM").enter("fit")).dump();
  s.choose("ZOOM").enter("in").screenshot("word.png").key("Escape");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("empty.png"), "Nothing is drawn to fit\nSelect menu item");
  EXPECT_TRUE(window_is(run.drawing(0), {0, 0}, 200)) << "out";
  // The line and the probe's markers at (0, 0) and (80, 0): x -60..80 and y 0..30.
  EXPECT_TRUE(window_is(run.drawing(1), {10, 15}, 154)) << "fit";
  EXPECT_EQ(prompt_line("word.png"), "Type out, fit or a point\nType out or fit, or\nLocate lower left corner of new window");
  EXPECT_EQ(run.bells(), 2);
}

// An empty line at ZOOM's first question is no corner: it is refused and asked again, and the
// corners clicked after it give the zoom.
TEST(QvViewCommands, AnEmptyLineAtZoomsFirstCornerIsRefused) {
  TemporaryDirectory directory;
  Session s;
  s.choose("ZOOM").enter("").screenshot("asked.png").at(LOWER_LEFT).at(UPPER_RIGHT);
  const Session::Run run = probe(s).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("asked.png"),
            "Type out, fit or a point\nType out or fit, or\nLocate lower left corner of new window");
  EXPECT_TRUE(window_is(run.drawing(), ZOOMED_CENTRE, ZOOMED_WIDTH));
  EXPECT_EQ(run.bells(), 1);
}

// Escape at either corner cancels ZOOM, and at PAN's question PAN, as "Return" would: the
// window stays and the question that was asked before comes again.
TEST(QvViewCommands, EscapeCancelsZoomAndPan) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  s.choose("ZOOM").key("Escape").choose("ZOOM").at(LOWER_LEFT).key("Escape");
  s.choose("PAN").key("Escape").enter("1").enter("2").choose("Return");
  const Session::Run run = probe(s).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 3u) << testing::PrintToString(drawing);
  EXPECT_TRUE(drawn_as(drawing[0], marker({1, 2})));
  EXPECT_TRUE(window_is(drawing, {0, 0}, 100));
  EXPECT_EQ(run.bells(), 0);
}

// CLEAR says what to answer; n, an empty line or Escape keep the drawing, y erases it.
TEST(QvViewCommands, ClearAsksYesOrNo) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{0, 0}, {10, 0}}});
  s.choose("CLEAR").screenshot("asked.png").enter("n").choose("CLEAR").enter("");
  s.choose("CLEAR").type("y").key("Escape").dump().choose("CLEAR").enter("y").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("asked.png"), "Erase drawing area? (y/n)");
  EXPECT_EQ(run.drawing(0).size(), 1u);
  EXPECT_TRUE(run.drawing(1).empty());
}

}  // namespace
