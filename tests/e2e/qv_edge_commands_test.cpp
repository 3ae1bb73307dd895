// Offset, trim, extend, fillet, chamfer and break on small drawings, checked through the saved
// drawing against coordinates worked by hand, and each undone to the very bytes saved before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

// Lines through typed points, and a circle through three, from MAIN back to it.
Session& segments(Session& s, const std::vector<std::pair<Point, Point>>& lines) { return lines_through(s, lines); }
Session& circle_of_radius_5(Session& s, Point c) {
  // For a centre of (20, 0) the points are (25, 0), (20, 5) and (15, 0), so the circle reaches x =
  // 15 on its near side.
  return circles_through(s, {{{c.x + 5, c.y}, {c.x, c.y + 5}, {c.x - 5, c.y}}});
}

// The drawing is saved before the command, after it and after one undo; the middle file is
// compared with the table and the last with the first.
TEST(QvEdgeCommands, EachCommandGivesTheElementsWorkedByHand) {
  struct Case {
    const char* name;
    std::function<void(Session&)> drawing;  // from MAIN back to it
    std::function<void(Session&)> command;  // typed at MAIN, left at MAIN
    // Lines of the saved file in order; the second word is the element's id and the geometry comes
    // last, so a changed element keeps its place and a new one follows.
    Lines after;
  } cases[] = {
      {"offset of a line to the side located",
       [](Session& s) {
         segments(s, {{{0, 0}, {10, 0}}});
       },
       [](Session& s) {
         // The typed point gives just the side: (5, 5) is above the line, so the copy runs at y =
         // 2, the distance entered.
         s.enter("offset").enter("2").at({5, 0}).enter("5,5").key("Escape");
       },
       {"line 0 2 0 1 1 0 0 10 0", "line 1 2 0 1 1 0 2 10 2"}},
      {"offset of a circle inwards",
       [](Session& s) {
         circle_of_radius_5(s, {0, 0});
       },
       [](Session& s) {
         // (1, 0) is inside the circle, so the distance is taken off the radius: 5 - 2 = 3.
         s.enter("offset").enter("2").at({5, 0}).enter("1,0").key("Escape");
       },
       {"circle 0 2 0 1 1 0 0 5", "circle 1 2 0 1 1 0 0 3"}},
      {"offset of a closed polyline outwards, its corners meeting",
       [](Session& s) {
         s.choose("Draw").choose("Polyline").coordinate({0, 0}).coordinate({10, 0}).coordinate({10, 10});
         s.coordinate({0, 10}).coordinate({0, 0}).choose("Return").choose("Return");
       },
       [](Session& s) {
         // (5, -5) is outside the square, so its sides move out by 1 and are lengthened to meet,
         // which turns (0, 0) into (-1, -1).
         s.enter("offset").enter("1").at({5, 0}).enter("5,-5").key("Escape");
       },
       {"polyline 0 2 0 1 1 5 1 4 0 0 10 0 10 10 0 10", "polyline 1 2 0 1 1 5 1 4 -1 -1 11 -1 11 11 -1 11"}},
      {"trim between two crossing lines",
       [](Session& s) {
         segments(s, {{{-10, 0}, {10, 0}}, {{0, -10}, {0, 10}}});
       },
       [](Session& s) {
         // Enter answers the question for cutting edges without picking one, and the crossing line
         // still cuts. The pick marks the part to remove, here from x = 0 to 10.
         s.enter("trim").key("Enter").at({5, 0}).key("Escape");
       },
       {"line 0 2 0 1 1 -10 0 0 0", "line 1 2 0 1 1 0 -10 0 10"}},
      {"trim of a polyline at a line across it",
       [](Session& s) {
         s.choose("Draw").choose("Polyline").coordinate({0, 0}).coordinate({10, 0}).coordinate({10, 10});
         s.choose("Return").choose("Return").choose("Return");
         segments(s, {{{5, -5}, {5, 5}}});
       },
       [](Session& s) {
         // The pick lies before the crossing at x = 5, so the start of the polyline goes and its
         // first point becomes (5, 0).
         s.enter("trim").key("Enter").at({2, 0}).key("Escape");
       },
       {"polyline 0 2 0 1 1 5 0 3 5 0 10 0 10 10", "line 1 2 0 1 1 5 -5 5 5"}},
      {"extend to a circle",
       [](Session& s) {
         circle_of_radius_5(segments(s, {{{0, 0}, {5, 0}}}), {20, 0});
       },
       [](Session& s) {
         // The pick is near the right end, which grows to x = 15, the first of the two places
         // where the line's extension meets the circle.
         s.enter("extend").key("Enter").at({4, 0}).key("Escape");
       },
       {"line 0 2 0 1 1 0 0 15 0", "circle 1 2 0 1 1 20 0 5"}},
      {"fillet of a corner at radius 5",
       [](Session& s) {
         segments(s, {{{0, 0}, {20, 0}}, {{0, 0}, {0, 20}}});
       },
       [](Session& s) {
         // The lines are cut back to 5 from the corner and the arc is centred on (5, 5): from 180
         // degrees, at (0, 5), it sweeps 90 to reach (5, 0).
         s.enter("fillet").enter("5").at({10, 0}).at({0, 10}).key("Escape");
       },
       {"line 0 2 0 1 1 5 0 20 0", "line 1 2 0 1 1 0 5 0 20", "arc 2 2 0 1 1 5 5 5 180 90"}},
      {"chamfer of a corner at 2 and 3",
       [](Session& s) {
         segments(s, {{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}});
       },
       [](Session& s) {
         // The first distance belongs to the element picked first: 2 along the level line, 3 up
         // the plumb one.
         s.enter("chamfer").enter("2").enter("3").at({5, 0}).at({0, 5}).key("Escape");
       },
       {"line 0 2 0 1 1 2 0 10 0", "line 1 2 0 1 1 0 3 0 10", "line 2 2 0 1 1 2 0 0 3"}},
      {"break of a circle: the arc that is left",
       [](Session& s) {
         circle_of_radius_5(s, {0, 0});
       },
       [](Session& s) {
         // The first pick chooses the circle; the break runs counterclockwise from (0, 5) to (-5,
         // 0). What is left starts at 180 degrees and sweeps 270.
         s.enter("break").at({5, 0}).choose("Coordinate").enter("0").enter("5").coordinate({-5, 0}).key("Escape");
       },
       {"arc 0 2 0 1 1 0 0 5 180 270"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    c.drawing(s);
    s.enter("saveas").enter("before.qvd");
    c.command(s);
    // One Ctrl+Z must take back the whole command, even a fillet that changes two lines and adds
    // an arc, and the save before it must not count as a step.
    s.enter("saveas").enter("after.qvd").key("Ctrl+Z").enter("saveas").enter("undone.qvd");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const Lines after = elements_in("after.qvd");
    // The loop below indexes both lists with the same i, so their lengths must agree first.
    ASSERT_EQ(after.size(), c.after.size()) << testing::PrintToString(after);
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(alike(after[i], c.after[i])) << after[i];
    EXPECT_EQ(file_text("undone.qvd"), file_text("before.qvd"));
  }
}

TEST(QvEdgeCommands, ImpossibleStepsSayWhyAndRing) {
  struct Case {
    const char* name;
    std::function<void(Session&)> drawing;
    // Must stop right after the refused step, because the screenshot is taken next and has to show
    // the message.
    std::function<void(Session&)> command;  // up to the refusal
    const char* said;
  } cases[] = {
      {"parallel lines",
       [](Session& s) {
         segments(s, {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}});
       },
       [](Session& s) {
         s.enter("fillet").enter("1").at({5, 0}).at({5, 5});
       },
       "Lines are parallel\nPick 1st element"},
      {"a radius too large",
       [](Session& s) {
         segments(s, {{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}});
       },
       [](Session& s) {
         // Between lines at right angles the arc would touch them 50 from the corner, far beyond
         // their ends at 10.
         s.enter("fillet").enter("50").at({5, 0}).at({0, 5});
       },
       "Radius too large for these elements\nPick 1st element"},
      {"nothing to trim",
       [](Session& s) {
         segments(s, {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}});
       },
       [](Session& s) {
         s.enter("trim").key("Enter").at({5, 0});
       },
       "Nothing to trim there\nPick part to remove"},
      {"an offset larger than the circle",
       [](Session& s) {
         circle_of_radius_5(s, {0, 0});
       },
       [](Session& s) {
         // Going inwards by 6 would leave a radius of 5 - 6 = -1.
         s.enter("offset").enter("6").at({5, 0}).enter("1,0");
       },
       "Offset distance too large for this circle\nPick element"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    c.drawing(s);
    c.command(s);
    // Escape comes after the screenshot, as it leaves the command whose prompt is being checked.
    s.screenshot("said.png").key("Escape").enter("saveas").enter("after.qvd");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(prompt_line("said.png"), c.said);
    EXPECT_EQ(run.bells(), 1);
  }
}

}  // namespace
