// Input qv cannot use: radii that are not positive, lines of no length, results beyond the
// range of a double, windows zoomed as far as a click can tell, picks in an empty drawing, a
// drawing of many elements. Each session goes on afterwards and ends with Exit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"

namespace {

using qv::Point;

// A marker from the main menu, then the program's own end.
Session& go_on_and_exit(Session& s) {
  return s.choose("Points").coordinate({30, 30}).choose("Return").dump().choose("Exit");
}

struct Case {
  const char* name;
  std::function<void(Session&)> session;  // from start-up back to the main menu
  size_t elements;                        // in the drawing before what is refused
  long next_id;                           // of the marker placed afterwards
  Lines messages;
  int bells;
  const char* said = nullptr;  // the prompt line of the screenshot "said.png" the session took
};

void expect_refused(const Case& c) {
  SCOPED_TRACE(c.name);
  TemporaryDirectory directory;
  Session s;
  c.session(s);
  const Session::Run run = go_on_and_exit(s).run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), c.elements + 1) << testing::PrintToString(drawing);
  EXPECT_TRUE(drawn_as(drawing.back(), marker({30, 30})));
  EXPECT_EQ(drawing.back().id, c.next_id);
  EXPECT_EQ(run.messages(), c.messages);
  EXPECT_EQ(run.bells(), c.bells);
  if (c.said) {
    EXPECT_EQ(prompt_line("said.png"), c.said);
  }
}

// A radius that is not positive and a distance of 0 are refused at their question, with the
// reason and the bell: nothing is drawn, nothing logged and no id taken.
TEST(QvBadInput, ANumberTheElementCannotTakeIsRefusedAtItsQuestion) {
  for (const char* radius : {"0", "-2"}) {
    SCOPED_TRACE(radius);
    expect_refused({"Tan Ln Pt",
                    [radius](Session& s) {
                      lines_through(s, {{{-10, 0}, {10, 0}}});
                      s.choose("Circles").choose("Tan Ln Pt").at({5, 0});
                      s.coordinate({0, 0}).enter(radius).screenshot("said.png").choose("Return");
                    },
                    1, 1, {}, 1, "Radius must be more than 0\nEnter radius"});
    expect_refused({"Tan 2 Lines",
                    [radius](Session& s) {
                      lines_through(s, {{{-10, 0}, {10, 0}}, {{0, -10}, {0, 10}}});
                      s.choose("Circles").choose("Tan 2 Lines").at({5, 0}).at({0, 5});
                      s.at({-3, 3}).enter(radius).choose("Return");
                    },
                    2, 2, {}, 1});
  }
  for (const char* command : {"Horizontal", "Vertical"}) {
    SCOPED_TRACE(command);
    expect_refused({"a line of length 0",
                    [command](Session& s) {
                      s.choose("Lines").choose(command).coordinate({2, 3}).enter("0");
                      s.screenshot("said.png").choose("Return").choose("Return");
                    },
                    0, 0, {}, 1, "Distance must not be 0\nEnter X coordinate"});
  }
}

// Finite numbers whose sum is not: the command adds nothing, takes no id and says why, and a
// point step rings the bell and asks again.
TEST(QvBadInput, AResultBeyondTheRangeOfADoubleAddsNothing) {
  const Case cases[] = {
      {"Horizontal from (1.7e308, 0) by 1.7e308",
       [](Session& s) {
         s.choose("Lines").choose("Horizontal").coordinate({1.7e308, 0}).enter("1.7e308");
         s.screenshot("said.png").choose("Return").choose("Return");
       },
       0, 0, {}, 1, "Line out of range\nEnter X coordinate"},
      {"Vertical from (0, -1.7e308) by -1.7e308",
       [](Session& s) {
         s.choose("Lines").choose("Vertical").coordinate({0, -1.7e308}).enter("-1.7e308");
         s.choose("Return").choose("Return");
       },
       0, 0, {}, 1},
      {"Parallel to a diagonal from the origin, 1.7e308 away",
       [](Session& s) {
         lines_through(s, {{{0, 0}, {1.7e308, 1.7e308}}});
         s.choose("Lines").choose("Parallel").at({1, 1}).enter("1.7e308").choose("Return");
       },
       1, 1, {}, 1},
      {"Along Line from (-0.85e308, 0) by -1e308",
       [](Session& s) {
         lines_through(s, {{{-0.85e308, 0}, {0.9e308, 0}}});
         s.choose("Points").choose("Along Line").at({0, 0}).enter("-1e308");
         s.screenshot("said.png").choose("Return");
       },
       1, 1, {}, 1, "Point out of range\nPick line near reference point"},
  };
  for (const Case& c : cases) expect_refused(c);
}

// A one-pixel box zoomed into again and again: the window shrinks until the two corners are
// one double, and ZOOM refuses the rest. A click still gives a point in the box, and FULL
// brings the first window back.
TEST(QvBadInput, ZoomingAsFarAsAClickCanTellEndsInRefusalsAndFullComesBack) {
  TemporaryDirectory directory;
  Session s;
  // The corners of the first box, as the first window maps them.
  s.choose("Points").choose("Screen").pixel(400, 240).pixel(401, 239);
  for (int i = 0; i < 12; ++i) s.choose("ZOOM").pixel(400, 240).pixel(401, 239);
  s.pixel(400, 240);
  s.choose("FULL").at({10, 10}).choose("Return").dump().choose("Exit");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines messages = run.messages();
  ASSERT_FALSE(messages.empty());
  ASSERT_LT(messages.size(), 12u);
  for (const std::string& m : messages) EXPECT_EQ(m, "The corners specified in ZOOM are the same point ");
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 4u) << testing::PrintToString(drawing);
  const Point lower_left = marker_position(drawing[0]), upper_right = marker_position(drawing[1]);
  const Point in_box = marker_position(drawing[2]);
  EXPECT_GE(in_box.x, lower_left.x);
  EXPECT_LE(in_box.x, upper_right.x);
  EXPECT_GE(in_box.y, lower_left.y);
  EXPECT_LE(in_box.y, upper_right.y);
  EXPECT_TRUE(drawn_as(drawing[3], marker({10, 10}), upper_right.x - lower_left.x));
}

// Clicks on nothing and keys while Delete asks for an element: each is refused with its reason
// and the bell, and the question comes again; a menu choice leaves.
TEST(QvBadInput, DeleteInAnEmptyDrawingSaysWhyAndAsksAgain) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Delete").at({0, 0}).at({-20, 10}).at({40, -40}).screenshot("missed.png");
  s.enter("12").screenshot("typed.png");
  const Session::Run run = go_on_and_exit(s).run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({30, 30})}}));
  EXPECT_EQ(run.bells(), 4);
  EXPECT_EQ(prompt_line("missed.png"), "No element there\nPick element to delete");
  EXPECT_EQ(prompt_line("typed.png"), "Pick expected: click an element\nPick element to delete");
  EXPECT_EQ(run.messages(), Lines{});
}

// A line and its parallels one step apart across the drawing area, one deleted by a pick,
// a ZOOM and a FULL redrawing all of them.
TEST(QvBadInput, ADrawingOfManyElementsStillAnswers) {
  constexpr int PARALLELS = 10000;
  constexpr double STEP = 80.0 / PARALLELS;
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-40, -40}, {40, -40}}});
  s.choose("Lines").choose("Parallel").at({0, -40});
  for (int i = 1; i < PARALLELS; ++i) s.enter(std::to_string(-i * STEP));
  s.choose("Return").choose("Delete").at({0, 0});
  s.choose("ZOOM").at({-10, -10}).at({10, 10}).choose("FULL");
  const Session::Run run = go_on_and_exit(s).run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), static_cast<size_t>(PARALLELS)) << "one line deleted, a marker added";
  EXPECT_TRUE(drawn_as(drawing.back(), marker({30, 30})));
  EXPECT_EQ(drawing.back().id, PARALLELS);
  // The first line in the pick's aperture, a few pixels about the click, is deleted.
  long deleted = -1;
  for (long id = 0; id < PARALLELS - 1 && deleted < 0; ++id)
    if (drawing[id].id != id) deleted = id;
  ASSERT_GE(deleted, 0);
  EXPECT_NEAR(-40 + deleted * STEP, 0, 1.5);
  EXPECT_EQ(run.messages(), Lines{});
}

}  // namespace
