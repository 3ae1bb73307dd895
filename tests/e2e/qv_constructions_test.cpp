// The construction commands of qv as a user works them: typed points, picks in the drawing,
// typed numbers, and the element each adds as the dump lists it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "e2e/qv_session.hpp"

namespace {

using qv::Point;

// Circles of radius 2 about (0, 0) and (10, 0).
Session& two_circles(Session& s) {
  // Three points fix a circle: (12, 0), (10, 2) and (8, 0) all lie 2 from (10, 0). The circles
  // take ids 0 and 1, so a construction built on them is expected as id 2.
  return circles_through(s, {{{2, 0}, {0, 2}, {-2, 0}}, {{12, 0}, {10, 2}, {8, 0}}});
}

// The axes, drawn through (-10, 0)-(10, 0) and (0, -10)-(0, 10).
Session& axes(Session& s) { return lines_through(s, {{{-10, 0}, {10, 0}}, {{0, -10}, {0, 10}}}); }

// One row of the table: the steps to work and the whole drawing they must leave, helper lines and
// circles included, with their ids.
struct Case {
  const char* name;
  std::function<void(Session&)> session;  // from start-up
  std::vector<Expected> drawing;
  // Rows that leave this out expect a silent run, since the bells are compared with it exactly.
  int refusals = 0;  // steps that said why they added nothing, each with the bell
};

TEST(QvConstructions, EachCommandAddsItsElement) {
  // The triangle cut off by the axes and the line (0, 4)-(4, 0) has legs of 4 and a hypotenuse of
  // 4√2, so its incircle has radius (4 + 4 - 4√2) / 2 = 4 - 2√2, about 1.17, and its centre lies
  // that far from both axes.
  const double r3 = std::sqrt(3.0), incircle = 4 - 2 * std::sqrt(2.0);
  const Case cases[] = {
      {"Points",
       [](Session& s) { s.choose("Points").coordinate({2, 3}).coordinate({-1, 0.5}); },
       {{0, marker({2, 3})}, {1, marker({-1, 0.5})}}},
      {"2 pts", [](Session& s) { lines_through(s, {{{1, 2}, {3, -4}}}); }, {{0, line({1, 2}, {3, -4})}}},
      {"Horizontal",
       [](Session& s) {
         // The length is signed: -5 from x = 2 ends at x = -3, to the left of the start.
         s.choose("Lines").choose("Horizontal").coordinate({2, 3}).enter("-5");
       },
       {{0, line({2, 3}, {-3, 3})}}},
      {"Vertical",
       [](Session& s) { s.choose("Lines").choose("Vertical").coordinate({2, 3}).enter("-5"); },
       {{0, line({2, 3}, {2, -2})}}},
      {"Parallel: every distance another parallel to the picked line, right of it for a positive one",
       [](Session& s) {
         lines_through(s, {{{0, 0}, {10, 0}}});
         // Both distances count from the picked line, not from the parallel just added: -2 gives y
         // = 2, where counting from y = -5 would give -3.
         s.choose("Lines").choose("Parallel").at({5, 0}).enter("5").enter("-2");
       },
       {{0, line({0, 0}, {10, 0})}, {1, line({0, -5}, {10, -5})}, {2, line({0, 2}, {10, 2})}}},
      {"Perp To a line drawn right to left, and a point on the line adds nothing (and says why)",
       [](Session& s) {
         lines_through(s, {{{10, 0}, {0, 0}}});
         s.choose("Lines").choose("Perp To").at({5, 0});
         // The middle point lies on the line and is refused, yet the command goes on asking, and
         // the next perpendicular takes id 2, so the refusal used up no id.
         s.coordinate({5, 3}).coordinate({7, 0}).coordinate({2, -4});
       },
       {{0, line({10, 0}, {0, 0})}, {1, line({5, 3}, {5, 0})}, {2, line({2, -4}, {2, 0})}},
       1},
      {"Tan Arc from (10, 0) to the circle picked near its top",
       [](Session& s) {
         circles_through(s, {{{5, 0}, {0, 5}, {-5, 0}}});
         // The tangent point lies at the angle whose cosine is 5 / 10, which is 60 degrees: (2.5,
         // 2.5√3). Its mirror image below the axis fits as well, and the pick at the top decides
         // between them.
         s.choose("Lines").choose("Tan Arc").at({0, 5}).coordinate({10, 0});
       },
       {{0, circle({0, 0}, 5)}, {1, line({10, 0}, {2.5, static_cast<double>(2.5 * r3)})}}},
      {"Tan 2 Arcs: the line touching both circles where they were picked",
       [](Session& s) {
         two_circles(s);
         // Two equal circles have several common tangents; picking both tops asks for the one
         // along y = 2.
         s.choose("Lines").choose("Tan 2 Arcs").at({0, 2}).at({10, 2});
       },
       {{0, circle({0, 0}, 2)}, {1, circle({10, 0}, 2)}, {2, line({0, 2}, {10, 2})}}},
      {"3 points: its markers go when the circle comes",
       [](Session& s) { circles_through(s, {{{0, 0}, {0, 2}, {2, 2}}}); },
       {{0, circle({1, 1}, std::sqrt(2.0))}}},
      {"Tan Ln Pt: radius 5 through (4, 2), the centre nearer the located point",
       [](Session& s) {
         lines_through(s, {{{-10, 0}, {10, 0}}});
         s.choose("Circles").choose("Tan Ln Pt").at({-5, 0});
         // A circle of radius 5 above the line has its centre at y = 5. Passing through (4, 2)
         // needs (x - 4)² + 9 = 25, so x is 0 or 8, and (1, 4) is nearer to (0, 5).
         s.coordinate({4, 2}).enter("5").at({1, 4});
       },
       {{0, line({-10, 0}, {10, 0})}, {1, circle({0, 5}, 5)}}},
      {"Tan Ln 2 Pts: through (0, 1) and (0, 9), the centre nearer the located point",
       [](Session& s) {
         lines_through(s, {{{-10, 0}, {10, 0}}});
         s.choose("Circles").choose("Tan Ln 2 Pts").at({-5, 0});
         // The centre is level with the middle of the two points, y = 5, so the radius is 5 and x²
         // + 16 = 25 gives x = 3 or -3. The point (4, 5) chooses 3.
         s.coordinate({0, 1}).coordinate({0, 9}).at({4, 5});
       },
       {{0, line({-10, 0}, {10, 0})}, {1, circle({3, 5}, 5)}}},
      {"Tan 2 Lines: radius 2 on the located side of the axes",
       [](Session& s) {
         axes(s);
         s.choose("Circles").choose("Tan 2 Lines").at({5, 0}).at({0, 5});
         // Four circles of radius 2 touch both axes, one in each quadrant; (-3, 3) asks for the
         // upper left one.
         s.at({-3, 3}).enter("2");
       },
       {{0, line({-10, 0}, {10, 0})}, {1, line({0, -10}, {0, 10})}, {2, circle({-2, 2}, 2)}}},
      {"Tan 2 Lns Pt: touching the axes through (2, 4)",
       [](Session& s) {
         axes(s);
         s.choose("Circles").choose("Tan 2 Lns Pt").at({5, 0}).at({0, 5});
         // With the centre at (r, r), passing through (2, 4) gives r² - 12r + 20 = 0, so r is 2 or
         // 10; (1, 1) is nearer to the smaller circle's centre.
         s.coordinate({2, 4}).at({1, 1});
       },
       {{0, line({-10, 0}, {10, 0})}, {1, line({0, -10}, {0, 10})}, {2, circle({2, 2}, 2)}}},
      {"Tan 3 Lines: the circle inside the triangle of the three lines",
       [](Session& s) {
         axes(s);
         lines_through(s, {{{0, 4}, {4, 0}}});
         // The first two picks lie on the axes outside the triangle, and the inscribed circle is
         // still expected.
         s.choose("Circles").choose("Tan 3 Lines").at({-5, 0}).at({0, -5}).at({2, 2});
       },
       {{0, line({-10, 0}, {10, 0})},
        {1, line({0, -10}, {0, 10})},
        {2, line({0, 4}, {4, 0})},
        {3, circle({static_cast<double>(incircle), static_cast<double>(incircle)}, incircle)}}},
      {"Tan 2 Arcs: radius 4 touching both circles on the located side",
       [](Session& s) {
         two_circles(s);
         s.choose("Circles").choose("Tan 2 Arcs").at({-2, 0}).at({12, 0});
         // Touching from outside puts the centre 4 + 2 = 6 from both centres: x = 5 and y = √(36 -
         // 25) = √11 or its negative. The point (5, 5) asks for the upper one.
         s.at({5, 5}).enter("4");
       },
       {{0, circle({0, 0}, 2)}, {1, circle({10, 0}, 2)}, {2, circle({5, static_cast<double>(std::sqrt(11.0))}, 4)}}},
      {"Tan Arc Ln: radius 1 touching the circle and the line, on the located side",
       [](Session& s) {
         circles_through(s, {{{2, 0}, {0, 2}, {-2, 0}}});
         lines_through(s, {{{-10, -3}, {10, -3}}});
         s.choose("Circles").choose("Tan Arc Ln").at({-2, 0}).at({-8, -3});
         // Radius 1 above the line y = -3 puts the centre at y = -2, and touching the circle from
         // outside puts it 3 from the origin, so x = √(9 - 4) = √5 on the right, where (3, -2)
         // lies.
         s.at({3, -2}).enter("1");
       },
       {{0, circle({0, 0}, 2)},
        {1, line({-10, -3}, {10, -3})},
        {2, circle({static_cast<double>(std::sqrt(5.0)), -2}, 1)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the session, so it is destroyed after it.
    TemporaryDirectory directory;
    Session s;
    c.session(s);
    const Session::Run run = s.dump().run();
    // A failed ASSERT leaves the whole test, so the remaining rows are not run; the trace above
    // names the row that stopped it.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(), c.drawing));
    EXPECT_EQ(run.bells(), c.refusals);
    EXPECT_EQ(run.messages(), Lines{});
  }
}

// Each of these finds no element to add; the marker placed after it takes the next id.
TEST(QvConstructions, AConstructionThatFailsAddsNothingAndTakesNoId) {
  struct Failure {
    const char* name;
    std::function<void(Session&)> session;  // from start-up back to the main menu
    // Also the id expected of the marker placed afterwards, since ids count up from 0.
    size_t elements;                        // drawn before the failure
    const char* said;                       // on the prompt line before the next question
  };
  // "Tan Arc" from the point to the circle of radius 5 about the origin, picked at its top.
  auto tangent_from = [](Point p) {
    // The point is captured by value because this lambda is called after tangent_from has returned
    // and its parameter is gone.
    return [p](Session& s) {
      circles_through(s, {{{5, 0}, {0, 5}, {-5, 0}}});
      s.choose("Lines").choose("Tan Arc").at({0, 5}).coordinate(p).screenshot("said.png");
      // After the refusal the command asks for a circle again, so one "Return" is enough here;
      // rows that end at a coordinate question need two.
      s.choose("Return");
    };
  };
  const Failure failures[] = {
      {"Tan Arc from a point inside the circle", tangent_from({1, 1}), 1,
       "Point is inside the circle\nPick circle near point of tangency"},
      {"Tan Arc from a point on the circle, a segment of no length", tangent_from({5, 0}), 1,
       "Line of no length\nPick circle near point of tangency"},
      {"Tan 2 Arcs with one circle inside the other",
       [&](Session& s) {
         circles_through(s, {{{5, 0}, {0, 5}, {-5, 0}}, {{2, 0}, {0, 2}, {-2, 0}}});
         // The smaller circle shares the centre of the larger, so a line touching it must cut the
         // larger one.
         s.choose("Lines").choose("Tan 2 Arcs").at({0, 5}).at({0, 2}).screenshot("said.png");
         s.choose("Return");
       },
       2, "No line touches both circles\nPick 1st circle near point of tangency"},
      {"Perp To from a point on the line",
       [](Session& s) {
         lines_through(s, {{{0, 0}, {10, 0}}});
         s.choose("Lines").choose("Perp To").at({5, 0}).coordinate({3, 0});
         s.screenshot("said.png").choose("Return").choose("Return");
       },
       1, "Point is on the line\nEnter X coordinate"},
      {"3 points on one line: no circle, and the markers go",
       [](Session& s) {
         s.choose("Circles").choose("3 points");
         // All three points lie on y = x. The expected count of 0 also shows that the markers
         // placed while picking are gone.
         s.coordinate({0, 0}).coordinate({1, 1}).coordinate({2, 2}).screenshot("said.png");
         s.choose("Return").choose("Return");
       },
       0, "No circle through three points on one line\nEnter X coordinate"},
      {"Tan Ln Pt with a radius too small to reach the point",
       [](Session& s) {
         lines_through(s, {{{-10, 0}, {10, 0}}});
         s.choose("Circles").choose("Tan Ln Pt").at({5, 0});
         // Circles of radius 5 resting on the line reach at most 10 above it, so (0, 20) is out of
         // reach.
         s.coordinate({0, 20}).enter("5").at({0, 10}).screenshot("said.png");
         s.choose("Return");
       },
       1, "No circle of that radius through the point\nPick line"},
      {"Tan 3 Lines with two parallel lines among them",
       [](Session& s) {
         lines_through(s, {{{-10, 0}, {10, 0}}, {{-10, 5}, {10, 5}}, {{0, -10}, {0, 10}}});
         s.choose("Circles").choose("Tan 3 Lines").at({5, 0}).at({5, 5}).at({0, -5});
         s.screenshot("said.png").choose("Return");
       },
       3, "Two of the lines are parallel\nPick 1st line"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    TemporaryDirectory directory;
    Session s;
    f.session(s);
    // The session must be back at the main menu by now, or "Points" would not be found.
    const Session::Run run = s.choose("Points").coordinate({30, 30}).dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    const Elements drawing = run.drawing();
    // The count must hold before back() is called below, because back() on an empty list is
    // undefined.
    ASSERT_EQ(drawing.size(), f.elements + 1) << testing::PrintToString(drawing);
    EXPECT_TRUE(drawn_as(drawing.back(), marker({30, 30})));
    EXPECT_EQ(drawing.back().id, static_cast<long>(f.elements));
    EXPECT_EQ(run.messages(), Lines{});
    EXPECT_EQ(run.bells(), 1);
    EXPECT_EQ(prompt_line("said.png"), f.said);
  }
}

TEST(QvConstructions, DeleteRemovesThePickedElementUntilLeft) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-10, 0}, {10, 0}}, {{-10, 5}, {10, 5}}, {{-10, 10}, {10, 10}}});
  // The last pick, at (0, -20), is 20 units from the nearest line left, so the first dump must
  // still list the line through the origin.
  s.choose("Delete").at({0, 5}).at({0, 10}).choose("Delete").at({0, -20}).dump();
  // An element's pick after the command was left and chosen again.
  const Session::Run run = s.choose("Delete").at({0, 0}).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {{0, line({-10, 0}, {10, 0})}}));
  // Without an index the drawing is that of the last dump, after the final line was deleted.
  EXPECT_TRUE(drawing_is(run.drawing(), {}));
}

// A round of "3 points" left after two points keeps its markers; they share one id, so
// deleting one deletes both, and the circle drawn before stays.
TEST(QvConstructions, DeletingAMarkerOfThreePointsDeletesAllOfThem) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Circles").choose("3 points").coordinate({0, 0}).coordinate({0, 2});
  // (2, 2) completes the first circle and starts a new round, of which just two points are given.
  s.coordinate({2, 2}).coordinate({10, 10}).coordinate({20, 10});
  s.choose("Return").choose("Return").dump();
  const Session::Run run = s.choose("Delete").at({20, 10}).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Shape kept = circle({1, 1}, std::sqrt(2.0));
  // The leftover markers carry the id 9999, apart from the count that gave the circle 0.
  EXPECT_TRUE(drawing_is(run.drawing(0), {{0, kept}, {9999, marker({10, 10})}, {9999, marker({20, 10})}}));
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, kept}}));
}

}  // namespace
