// Circles through points and tangent to lines and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using namespace figures;

// Runs the circle constructions on small figures whose answers can be worked by hand, then checks
// each accepted result by geometry alone: the centre's distance to the given points, lines and
// circles must fit the radius. That second check is why some cases can leave the expected centre
// empty. Where two circles fit, a ref or side point in the case chooses between them, and several
// cases place it equally near both to pin down which comes first. Refusals return 0 and must leave
// a centre preset to (7, 7) exactly as it was.
const double S2 = std::sqrt(2.0), S3 = std::sqrt(3.0), S7 = std::sqrt(7.0);

// The order of the points matters as well as their place: it gives the line its direction, and the
// side tests and some ties turn round when a and b are swapped.
struct Line {
  Point a, b;
};

// Lets the failure traces below print a line in the same form as the direction it is given in.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << l.a << " -> " << l.b;
}

// An expected answer for the cases where the radius is a result to be compared, not an input.
struct Circle {
  Point centre;
  double radius;
};

// X_AXIS runs left to right and Y_AXIS runs upwards. Cases that need the opposite direction spell
// the line out with its points swapped.
const Line X_AXIS{{0, 0}, {10, 0}}, Y_AXIS{{0, 0}, {0, 10}};

// The centre is the one point equally far from all three. For (3, 1), (3, 5), (7, 1) the angle at
// the first point is right, so the centre is the middle of the other two, (5, 3), and the radius
// is the square root of 8.
TEST(CircleThroughThreePoints, PassesThroughAnyThreePointsNotInALine) {
  struct Case {
    Point p1, p2, p3, centre;
  };
  const Case cases[] = {
      {{0, 0}, {4, 0}, {0, 4}, {2, 2}},
      {{0, 0}, {2, 0}, {0, 2}, {1, 1}},
      {{0, 0}, {0, 2}, {2, 0}, {1, 1}},  // the first two share x
      {{3, 1}, {3, 5}, {7, 1}, {5, 3}},
      {{-2, 7}, {5, -1}, {9, 4}, {3.23134328, 4.51492537}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p1 << "  " << t.p2 << "  " << t.p3);
    Point centre;
    double radius;
    // Success is taken as any non-zero value. A failed ASSERT leaves the whole test, which keeps
    // the checks below from reading a radius that was never set.
    ASSERT_NE(sextan::circle_through_three_points(t.p1, t.p2, t.p3, centre, radius), 0);
    EXPECT_TRUE(near(centre, t.centre));
    // The table lists no radius: three distances equal to the returned one prove both centre and
    // radius.
    for (const Point p : {t.p1, t.p2, t.p3}) EXPECT_NEAR(dist(centre, p), radius, TOL);
  }
}

TEST(CircleThroughThreePoints, RefusesCollinearOrCoincidentPoints) {
  struct Case {
    Point p1, p2, p3;
  };
  // Points on a slanted line, points on a vertical line, two equal points, and one point three
  // times. None of these fixes a single circle.
  const Case cases[] = {
      {{0, 0}, {1, 1}, {2, 2}},
      {{0, 0}, {0, 1}, {0, 5}},
      {{1, 1}, {1, 1}, {3, 0}},
      {{2, 2}, {2, 2}, {2, 2}},
  };
  for (const Case& t : cases) {
    // Preset inside the loop, so a write by any one case shows up in that case.
    Point centre{7, 7};
    double radius = 7;
    EXPECT_EQ(sextan::circle_through_three_points(t.p1, t.p2, t.p3, centre, radius), 0);
    // A tolerance of 0 asks for the very same values, not merely close ones.
    EXPECT_TRUE(near(centre, {7, 7}, 0));
    EXPECT_EQ(radius, 7);
  }
}

// Here the radius is given. The centre must lie on the parallel at distance r from the line, on
// p's side, and also at distance r from p. That leaves up to two centres, and the one nearer ref
// is wanted.
TEST(CircleTangentLinePoint, TouchesTheLineAndPassesThroughThePoint) {
  struct Case {
    Line l;
    Point p;
    double r;
    Point ref, centre;
  };
  // For the x-axis, p = (3, 4) and r = 5, the centres lie on y = 5, one above p, so x is 3 plus or
  // minus the square root of 25 - 1 = 24. A ref at (10, 5) takes the right one, (-5, 5) the left.
  // With p on the line the two centres fall together, straight above or below p.
  const Case cases[] = {
      {{{0, 0}, {10, 10}}, {0, 4}, 2, {0, 6}, {1.87297494, 4.70140207}},
      {{{0, 0}, {10, 10}}, {0, 4}, 2, {0, 0}, {-0.70140207, 2.12702506}},
      // a horizontal line gives a horizontal line of centres
      {X_AXIS, {3, 4}, 5, {10, 5}, {double(3 + std::sqrt(24.0)), 5}},
      {X_AXIS, {3, 4}, 5, {-5, 5}, {double(3 - std::sqrt(24.0)), 5}},
      {X_AXIS, {3, -4}, 5, {-5, -5}, {double(3 - std::sqrt(24.0)), -5}},
      {Y_AXIS, {4, 3}, 5, {5, 10}, {5, double(3 + std::sqrt(24.0))}},
      // p on the line: the side test puts it above a horizontal line given left to right
      {X_AXIS, {3, 0}, 5, {0, 0}, {3, 5}},
      {{{10, 0}, {0, 0}}, {3, 0}, 5, {0, 0}, {3, -5}},
      // equally near both: the first, the one on the right for this line
      {X_AXIS, {3, 4}, 5, {3, 0}, {double(3 + std::sqrt(24.0)), 5}},
      // and for a vertical line the first follows the direction the line was given in
      {{{5, -10}, {5, 10}}, {3, 0}, 4, {0, 0}, {1, double(-2 * S3)}},
      {{{5, 10}, {5, -10}}, {3, 0}, 4, {0, 0}, {1, double(2 * S3)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << t.l << " ref " << t.ref);
    Point centre;
    ASSERT_EQ(sextan::circle_tangent_line_point(t.l.a, t.l.b, t.p, t.r, t.ref, centre), 1);
    EXPECT_TRUE(near(centre, t.centre));
    // These two distances hold for both candidates, so only the comparison with the listed centre
    // proves that ref made the right choice.
    EXPECT_NEAR(dist_to_line(centre, t.l.a, t.l.b), t.r, TOL);
    EXPECT_NEAR(dist(centre, t.p), t.r, TOL);
  }
  Point centre{7, 7};
  // A circle of radius 5 resting on the x-axis reaches no higher than y = 10, so it cannot pass
  // through a point at height 12.
  EXPECT_EQ(sextan::circle_tangent_line_point(X_AXIS.a, X_AXIS.b, {3, 12}, 5, {0, 0}, centre), 0);
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

// The radius is now a result. The centre lies on the perpendicular bisector of the chord p1 p2, at
// the place where its distance to the line equals its distance to the points.
TEST(CircleTangentLineTwoPoints, TouchesTheLineThroughBothPoints) {
  struct Case {
    Line l;
    Point p1, p2, ref;
    // Empty where no centre is worked out by hand; the distances below then carry the test alone.
    std::optional<Point> centre;
  };
  // For the vertical chord from (3, 2) to (3, 6) the bisector is y = 4, so the radius is 4, half
  // the chord is 2, and x is 3 plus or minus the square root of 12. For the level chord at y = 4,
  // (4 - r) squared + 4 = r squared gives r = 2.5.
  const Case cases[] = {
      {X_AXIS, {2, 2}, {6, 4}, {5, 5}, Point{4.32455532, 2.35088936}},
      {X_AXIS, {2, 2}, {6, 4}, {-8, 27}, Point{-8.32455532, 27.6491106}},
      {X_AXIS, {3, 2}, {3, 6}, {7, 4}, Point{double(3 + 2 * S3), 4}},  // vertical chord
      {X_AXIS, {3, 2}, {3, 6}, {0, 4}, Point{double(3 - 2 * S3), 4}},
      {X_AXIS, {2, 4}, {6, 4}, {0, 0}, Point{4, 2.5}},  // a chord parallel to the line: one circle
      {Y_AXIS, {2, 2}, {4, 6}, {1, 6}, Point{2.35088936, 4.32455532}},
      // nearly parallel: the near circle
      {{{0, 0}, {10, 1}}, {2, 4}, {6, 4}, {0, 0}, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << t.l << " ref " << t.ref);
    Point centre;
    double radius;
    ASSERT_NE(sextan::circle_tangent_line_two_points(t.l.a, t.l.b, t.p1, t.p2, t.ref, centre,
                                                     radius),
              0);
    if (t.centre) {
      EXPECT_TRUE(near(centre, *t.centre));
    }
    // The tolerance grows with the radius because these circles differ widely in size: the first
    // two cases share their points, yet one radius is about 2.4 and the other about 27.6.
    EXPECT_NEAR(dist(centre, t.p1), radius, TOL * radius);
    EXPECT_NEAR(dist(centre, t.p2), radius, TOL * radius);
    EXPECT_NEAR(dist_to_line(centre, t.l.a, t.l.b), radius, TOL * radius);
  }
}

TEST(CircleTangentLineTwoPoints, HasNoCircleForPointsOnBothSidesOrOneSpot) {
  Point centre{7, 7};
  double radius = 7;
  struct Case {
    Point p1, p2;
  };
  // A circle touching a line stays on one side of it and meets it at one point. That rules out
  // points on opposite sides and two points on the line; two equal points give no chord to bisect.
  const Case cases[] = {{{2, 2}, {3, -2}}, {{2, 2}, {2, 2}}, {{2, 0}, {6, 0}}};
  for (const Case& t : cases) {
    EXPECT_EQ(sextan::circle_tangent_line_two_points(X_AXIS.a, X_AXIS.b, t.p1, t.p2, {0, 0}, centre,
                                                     radius),
              0);
  }
  // One check after the loop covers all the cases, since they share this centre and nothing resets
  // it in between.
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

// Two crossing lines leave four angles, each with its own circle of radius r. The side point names
// the angle; it need not be near the centre.
TEST(CircleTangentTwoLines, SitsInTheAngleThatHoldsTheSidePoint) {
  struct Case {
    Line l1, l2;
    double r;
    Point side, centre;
  };
  // Swapping a line's points does not move the answer. Beside the diagonal, a centre at height 2
  // on the 22.5 degree bisector has x = 2 / tan(22.5°) = 2 + 2 * S2. In the last case x = 0 is 1
  // left of the first line, and y = 3 - S2 is 1 below x + y = 3.
  const Case cases[] = {
      {X_AXIS, Y_AXIS, 2, {5, 5}, {2, 2}},
      {X_AXIS, Y_AXIS, 2, {-5, 5}, {-2, 2}},
      {X_AXIS, Y_AXIS, 2, {-5, -5}, {-2, -2}},
      {{{10, 0}, {0, 0}}, {{0, 10}, {0, 0}}, 2, {5, -5}, {2, -2}},
      {X_AXIS, {{0, 0}, {10, 10}}, 2, {5, 1}, {double(2 + 2 * S2), 2}},
      {{{1, 1}, {1, 9}}, {{3, 0}, {-5, 8}}, 1, {0, 0}, {0, double(3 - S2)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.l1 << " and " << t.l2 << " side " << t.side);
    Point centre;
    ASSERT_EQ(
        sextan::circle_tangent_two_lines(t.l1.a, t.l1.b, t.l2.a, t.l2.b, t.r, t.side, centre), 1);
    EXPECT_TRUE(near(centre, t.centre));
    EXPECT_NEAR(dist_to_line(centre, t.l1.a, t.l1.b), t.r, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.l2.a, t.l2.b), t.r, TOL);
    // The two distances would pass for a circle in any of the four angles. Matching the side of
    // both lines leaves just the one asked for.
    EXPECT_EQ(figures::side(centre, t.l1.a, t.l1.b), figures::side(t.side, t.l1.a, t.l1.b));
    EXPECT_EQ(figures::side(centre, t.l2.a, t.l2.b), figures::side(t.side, t.l2.a, t.l2.b));
  }
}

TEST(CircleTangentTwoLines, HasNoCircleBetweenParallelLines) {
  Point centre{7, 7};
  // The lines of each pair are 4 apart, so circles of radius 2 do fit between them, but in an
  // endless row with no single centre. The last pair runs in opposite directions and must be
  // recognised as parallel all the same.
  const Line pairs[][2] = {
      {X_AXIS, {{0, 4}, {10, 4}}}, {Y_AXIS, {{4, 0}, {4, 30}}}, {X_AXIS, {{20, 4}, {0, 4}}}};
  for (const auto& [l1, l2] : pairs) {
    SCOPED_TRACE(::testing::Message() << l1 << " and " << l2);
    EXPECT_EQ(sextan::circle_tangent_two_lines(l1.a, l1.b, l2.a, l2.b, 2, {1, 1}, centre), 0);
  }
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

// The centre lies on the bisector of the angle that holds p, or on the midline if the lines are
// parallel. Passing through p leaves two sizes, and ref picks between them.
TEST(CircleTangentTwoLinesPoint, TouchesBothLinesThroughThePoint) {
  struct Case {
    Line l1, l2;
    Point p, ref, centre;
  };
  // Between the axes the centre is (r, r). Through (2, 1) this gives r squared - 6r + 5 = 0, so r
  // is 1 or 5. Between y = 0 and y = 4 the radius is 2, and through (1, 1) the centre's x is 1
  // plus or minus the square root of 4 - 1.
  const Case cases[] = {
      {X_AXIS, Y_AXIS, {2, 1}, {1, 1}, {1, 1}},
      {X_AXIS, Y_AXIS, {2, 1}, {6, 6}, {5, 5}},
      {Y_AXIS, X_AXIS, {-1, 2}, {-6, 6}, {-5, 5}},
      // the bisector is horizontal: centres on the x-axis
      {{{0, 0}, {10, 10}}, {{0, 0}, {10, -10}}, {3, 0}, {2, 0}, {1.75735931, 0}},
      {{{0, 0}, {10, 10}}, {{0, 0}, {10, -10}}, {3, 0}, {10, 0}, {10.2426407, 0}},
      {{{-5, 5}, {0, 0}}, {{-5, -5}, {0, 0}}, {-3, 0}, {-2, 0}, {-1.75735931, 0}},
      // parallel lines: centres midway between them
      {X_AXIS, {{0, 4}, {10, 4}}, {1, 1}, {3, 2}, {double(1 + S3), 2}},
      {X_AXIS, {{10, 4}, {0, 4}}, {1, 1}, {-1, 2}, {double(1 - S3), 2}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.l1 << " and " << t.l2 << " ref " << t.ref);
    Point centre;
    double radius;
    ASSERT_EQ(sextan::circle_tangent_two_lines_point(t.l1.a, t.l1.b, t.l2.a, t.l2.b, t.p, t.ref,
                                                     centre, radius),
              1);
    EXPECT_TRUE(near(centre, t.centre));
    EXPECT_NEAR(dist(centre, t.p), radius, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.l1.a, t.l1.b), radius, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.l2.a, t.l2.b), radius, TOL);
  }
  Point centre{7, 7};
  double radius = 7;
  EXPECT_EQ(sextan::circle_tangent_two_lines_point(X_AXIS.a, X_AXIS.b, {0, 4}, {10, 4}, {1, 9},
                                                   {0, 0}, centre, radius),
            0);  // outside both parallels
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

TEST(InscribedCircle, TouchesTheThreeSides) {
  struct Case {
    Point p, q, r;
    std::optional<Point> centre;
  };
  // The 3-4-5 triangle has radius (3 + 4 - 5) / 2 = 1, whichever way round its corners are given.
  // The last triangle is 1000 long and 0.5 high, so its radius is just under 0.25 and small errors
  // in the bisectors would show.
  const Case cases[] = {
      {{0, 0}, {4, 0}, {0, 3}, Point{1, 1}},
      {{0, 3}, {4, 0}, {0, 0}, Point{1, 1}},
      {{1, 1}, {7, 2}, {3, 8}, std::nullopt},
      {{0, 0}, {1000, 0}, {0, 0.5}, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p << "  " << t.q << "  " << t.r);
    Point centre;
    double radius;
    ASSERT_EQ(sextan::inscribed_circle(t.p, t.q, t.r, centre, radius), 1);
    if (t.centre) {
      EXPECT_TRUE(near(centre, *t.centre));
    }
    EXPECT_NEAR(dist_to_line(centre, t.p, t.q), radius, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.q, t.r), radius, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.r, t.p), radius, TOL);
    // A circle outside the triangle can touch the same three lines. Comparing sides rejects the
    // ones lying across pq or across qr.
    EXPECT_EQ(figures::side(centre, t.p, t.q), figures::side(t.r, t.p, t.q));
    EXPECT_EQ(figures::side(centre, t.q, t.r), figures::side(t.p, t.q, t.r));
  }
  Point centre{7, 7};
  double radius = 7;
  // Corners in one line, then two equal corners: neither encloses an area.
  EXPECT_EQ(sextan::inscribed_circle({0, 0}, {1, 1}, {3, 3}, centre, radius), 0);
  EXPECT_EQ(sextan::inscribed_circle({0, 0}, {0, 0}, {3, 1}, centre, radius), 0);
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

TEST(CircleTangentTwoArcs, TouchesBothCirclesFromOutside) {
  // The centre is 2 + 3 = 5 from the first circle's centre and 3 + 3 = 6 from the second's, which
  // are 10 apart. So it lies (100 + 25 - 36) / 20 = 4.45 along the line between them and the
  // square root of 25 - 4.45 squared beside it.
  const double h = 2.27980262;
  struct Case {
    Point c1;
    double r1;
    Point c2;
    double r2, r;
    Point ref;
    std::optional<Point> centre;
  };
  const Case cases[] = {
      {{0, 0}, 2, {10, 0}, 3, 3, {4, 5}, Point{4.45, h}},
      {{0, 0}, 2, {10, 0}, 3, 3, {4, -5}, Point{4.45, -h}},
      {{0, 0}, 2, {10, 0}, 3, 3, {0, 0}, Point{4.45, h}},  // equally near: the higher
      // centres one above the other
      {{0, 0}, 2, {0, 10}, 3, 3, {3, 4}, Point{h, 4.45}},
      {{0, 0}, 2, {0, 10}, 3, 3, {-3, 4}, Point{-h, 4.45}},
      // equally near: the higher on the radical line tilted by the floored dx
      {{0, 0}, 2, {0, 10}, 3, 3, {0, 0}, Point{-h, 4.45}},
      {{0, 0}, 2, {0, -10}, 3, 3, {0, 0}, Point{h, -4.45}},
      {{0, 0}, 2, {0.0004, 10}, 3, 3, {3, 4}, Point{2.27998061, 4.44990881}},
      {{0, 0}, 2, {-0.0004, 10}, 3, 3, {-3, 4}, Point{-2.27998061, 4.44990881}},
      {{1, 2}, 1, {4, 6}, 1.5, 2, {0, 6}, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "centres " << t.c1 << "  " << t.c2 << " ref " << t.ref);
    Point centre;
    ASSERT_EQ(sextan::circle_tangent_two_arcs(t.c1, t.r1, t.c2, t.r2, t.r, t.ref, centre), 1);
    if (t.centre) {
      EXPECT_TRUE(near(centre, *t.centre));
    }
    // Touching from outside means that the centres are exactly the sum of the two radii apart.
    EXPECT_NEAR(dist(centre, t.c1), t.r1 + t.r, TOL);
    EXPECT_NEAR(dist(centre, t.c2), t.r2 + t.r, TOL);
  }
  Point centre{7, 7};
  // Radius 1 needs a centre 3 from one centre and 4 from the other, which cannot span 10. With a
  // shared centre, no point is both 3 and 4 away from it.
  EXPECT_EQ(sextan::circle_tangent_two_arcs({0, 0}, 2, {10, 0}, 3, 1, {4, 5}, centre), 0);
  EXPECT_EQ(sextan::circle_tangent_two_arcs({0, 0}, 2, {0, 0}, 3, 1, {4, 5}, centre), 0);
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

// Touching circle i from outside or holding it inside.
void expect_touches(Point centre, double radius, Point c, double r) {
  const double d = dist(centre, c);
  // The inner difference is taken without sign, so either circle may be the one that encloses the
  // other. For centre (5, -5.25), radius 8.25 and a circle of radius 1 at the origin, the distance
  // is 7.25 = 8.25 - 1.
  EXPECT_TRUE(std::abs(d - (radius + r)) <= TOL || std::abs(d - std::abs(radius - r)) <= TOL)
      << "centre distance " << d << " for radii " << radius << " and " << r;
}

TEST(CircleTangentTwoArcsPoint, PassesThroughThePointTouchingBothCircles) {
  struct Case {
    Point c1;
    double r1;
    Point c2;
    double r2;
    Point p, ref;
    std::optional<Circle> circle;
  };
  // With ref (5, -1) the circle touches both from outside: its centre is 5.125 = 4.125 + 1 from
  // the origin. The ref at y = -3.1875 is midway between the centres at -5.25 and -1.125, and
  // there the larger circle is expected.
  const Case cases[] = {
      {{0, 0}, 1, {10, 0}, 1, {5, 3}, {5, -5}, Circle{{5, -5.25}, 8.25}},  // enclosing both
      {{0, 0}, 1, {10, 0}, 1, {5, 3}, {5, -1}, Circle{{5, -1.125}, 4.125}},
      {{0, 0}, 1, {10, 0}, 1, {5, 3}, {5, -3.1875}, Circle{{5, -5.25}, 8.25}},  // equally near
      {{0, 0}, 1, {0, 10}, 1, {3, 5}, {-3.1875, 5}, Circle{{-5.25, 5}, 8.25}},
      {{0, 0}, 1, {0, 10}, 2, {4, 4}, {0, 0}, std::nullopt},
      {{1, 2}, 1.5, {6, -1}, 0.5, {3, 5}, {4, 4}, std::nullopt},
      {{1, 2}, 1.5, {6, -1}, 0.5, {3, 5}, {-40, -40}, std::nullopt},
      // circles of no size: the circle through three points
      {{0, 0}, 0, {4, 0}, 0, {0, 4}, {0, 0}, Circle{{2, 2}, double(2 * S2)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "centres " << t.c1 << "  " << t.c2 << " ref " << t.ref);
    Point centre;
    double radius;
    ASSERT_EQ(
        sextan::circle_tangent_two_arcs_point(t.c1, t.r1, t.c2, t.r2, t.p, t.ref, centre, radius),
        1);
    if (t.circle) {
      EXPECT_TRUE(near(centre, t.circle->centre));
      EXPECT_NEAR(radius, t.circle->radius, TOL);
    }
    EXPECT_NEAR(dist(centre, t.p), radius, TOL);
    expect_touches(centre, radius, t.c1, t.r1);
    expect_touches(centre, radius, t.c2, t.r2);
  }
}

// Two conditions that say the same thing leave a choice of circles, not one. With the same circle
// given twice, whatever touches it through p satisfies both.
TEST(CircleTangentTwoArcsPoint, HasNoSingleCircleWhenTheConditionsCoincide) {
  Point centre{7, 7};
  double radius = 7;
  // p on the centre line where one circle is the other scaled about p
  EXPECT_EQ(sextan::circle_tangent_two_arcs_point({2, 0}, 1, {4, 0}, 2, {0, 0}, {0, 0}, centre,
                                                  radius),
            0);
  // the same circle twice
  EXPECT_EQ(sextan::circle_tangent_two_arcs_point({2, 0}, 1, {2, 0}, 1, {0, 5}, {0, 0}, centre,
                                                  radius),
            0);
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

TEST(CircleTangentArcLine, TouchesTheCircleAndTheLineOnTheSidePointsSide) {
  struct Case {
    Point c;
    // big_r belongs to the given circle; r below is the radius of the circle to be placed.
    double big_r;
    Line l;
    double r;
    // Does two jobs: it names the side of the line the centre must lie on, and it picks the nearer
    // of the two centres there.
    Point side;
    std::optional<Point> centre;
  };
  const Line low{{-10, -5}, {10, -5}};
  // With the line at y = -5 and r = 2 the centre lies on y = -3, 2 + 2 = 4 from the origin, so x
  // is plus or minus the square root of 16 - 9 = 7. For the circle of radius 6 touched from below,
  // the centre is at y = -6 and 7 away, giving the square root of 13.
  const Case cases[] = {
      {{0, 0}, 2, low, 2, {1, -3}, Point{double(S7), -3}},
      {{0, 0}, 2, low, 2, {-1, -3}, Point{double(-S7), -3}},
      {{0, 0}, 2, low, 2, {0, -3}, Point{double(-S7), -3}},  // equally near: the first
      {{0, 10}, 2, {{-10, 5}, {10, 5}}, 2, {0, 7}, Point{double(-S7), 7}},
      // a circle across the line, touched from below; equally near both, the first
      {{0, 0}, 6, {{10, -5}, {-10, -5}}, 1, {0, -30}, Point{double(std::sqrt(13.0)), -6}},
      {{0, 0}, 2, {{5, -10}, {5, 10}}, 2, {4, 2}, Point{3, double(S7)}},
      // a vertical line, the side point level with the centre: the first, by the line's direction
      {{0, 0}, 2, {{5, -10}, {5, 10}}, 2, {4, 0}, Point{3, double(S7)}},
      {{0, 0}, 2, {{5, 10}, {5, -10}}, 2, {4, 0}, Point{3, double(-S7)}},
      {{1, 3}, 2, {{-4, 10}, {-4, -10}}, 2, {-3, 3}, Point{-2, double(3 + S7)}},
      {{1, 1}, 1.5, {{0, 6}, {8, 2}}, 1.5, {2, 3}, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << t.l << " side " << t.side);
    Point centre;
    ASSERT_EQ(sextan::circle_tangent_arc_line(t.c, t.big_r, t.l.a, t.l.b, t.r, t.side, centre), 1);
    if (t.centre) {
      EXPECT_TRUE(near(centre, *t.centre));
    }
    EXPECT_NEAR(dist(centre, t.c), t.big_r + t.r, TOL);
    EXPECT_NEAR(dist_to_line(centre, t.l.a, t.l.b), t.r, TOL);
    // A centre on the far side could pass both distance checks, so its side is compared with that
    // of the side point.
    EXPECT_EQ(figures::side(centre, t.l.a, t.l.b), figures::side(t.side, t.l.a, t.l.b));
  }
  Point centre{7, 7};
  // The centre would have to lie on y = -8, but it may be only 4 from the origin.
  EXPECT_EQ(
      sextan::circle_tangent_arc_line({0, 0}, 2, {-10, -10}, {10, -10}, 2, {0, -8}, centre), 0);
  EXPECT_TRUE(near(centre, {7, 7}, 0));
}

}  // namespace
