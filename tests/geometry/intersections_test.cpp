// Intersections of lines and circles, and points derived from them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using namespace figures;

// Two points stand for the whole line through them, not the segment between: the last row crosses
// at x = -1 / 0.0001, about -10000, far outside both pairs. A return of 1 means a single crossing
// was found. In the third row y = 2 + (x - 1) / 3 meets y = 9 - 4x at 13x = 22, hence the
// thirteenths.
TEST(IntersectLines, MeetWhereBothLinesPass) {
  struct Case {
    Point p1, p2, q1, q2, at;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, {5, 0}},
      {{0, 10}, {0, 0}, {-3, 4}, {7, 4}, {0, 4}},
      {{1, 2}, {4, 3}, {0, 9}, {2, 1}, {22.0 / 13, 29.0 / 13}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1.0001}, {double(-1 / (double(1.0001) - 1)), 0}},  // far away
  };
  for (const Case& t : cases) {
    Point at;
    ASSERT_EQ(sextan::intersect_lines(t.p1, t.p2, t.q1, t.q2, at), 1);
    // The tolerance grows with the size of x, because a rounding error in nearly equal slopes is
    // magnified by the distance: for the last row it is about 10000 times TOL.
    EXPECT_TRUE(near(at, t.at, TOL * std::max(1.0, std::abs(t.at.x))));
  }
}

// The rows cover lines in the same direction, in opposite directions, both vertical, and a first
// line whose two points coincide. Each returns 0 and overwrites the output with the origin,
// whereas the circle functions below leave it alone when they find nothing.
TEST(IntersectLines, SetsTheOriginForParallelOrDegenerateLines) {
  struct Case {
    Point p1, p2, q1, q2;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}},
      {{0, 0}, {10, 0}, {20, 5}, {0, 5}},
      {{0, 0}, {0, 1}, {3, 0}, {3, 9}},
      {{2, 2}, {2, 2}, {0, 5}, {10, 5}},
  };
  for (const Case& t : cases) {
    // Starting away from the origin shows that the zeros were written by the call.
    Point at{7, 7};
    EXPECT_EQ(sextan::intersect_lines(t.p1, t.p2, t.q1, t.q2, at), 0);
    EXPECT_TRUE(near(at, {0, 0}, 0));
  }
}

// Line y = 3 cuts the circle of radius 5 at x = ±4, since 25 - 9 = 16, and the reference picks
// one. On a tie the smaller x wins, or the smaller y on a vertical line. The two rows with
// reference (3, 0) run the line up and then down and both expect (3, -4), so drawing direction
// must not influence the choice.
TEST(IntersectLineArc, TakesTheIntersectionNearerTheReference) {
  struct Case {
    Point c;
    double r;
    Point p, q, ref, at;
  };
  const Case cases[] = {
      {{0, 0}, 5, {-10, 3}, {10, 3}, {4, 3}, {4, 3}},
      {{0, 0}, 5, {-10, 3}, {10, 3}, {-4, 3}, {-4, 3}},
      {{0, 0}, 5, {-10, 3}, {10, 3}, {0, 3}, {-4, 3}},  // equally near: the first
      {{10, 0}, 5, {-10, 3}, {10, 3}, {10, 3}, {14, 3}},
      {{0, 0}, 5, {3, -10}, {3, 10}, {3, 5}, {3, 4}},  // a vertical line is solved for y
      {{0, 0}, 5, {3, -10}, {3, 10}, {3, -5}, {3, -4}},
      {{0, 0}, 5, {3, -10}, {3, 10}, {3, 0}, {3, -4}},
      {{0, 0}, 5, {3, 10}, {3, -10}, {3, 0}, {3, -4}},
      {{0, 0}, 5, {-10, 5}, {10, 5}, {9, 9}, {0, 5}},  // touching
      {{1, 2}, 3, {-4, -1}, {6, 5}, {5, 5}, {3.57247878, 3.54348727}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << t.p << " -> " << t.q << " ref " << t.ref);
    Point at;
    ASSERT_EQ(sextan::intersect_line_arc(t.c, t.r, t.p, t.q, t.ref, at), 1);
    EXPECT_TRUE(near(at, t.at));
    // These two checks do not depend on the expected point: whatever comes back has to lie on the
    // circle and on the line.
    EXPECT_NEAR(dist(at, t.c), t.r, TOL);
    EXPECT_NEAR(dist_to_line(at, t.p, t.q), 0, TOL);
  }
  // Line y = 6 passes 1 above the circle. The result is 0 and the output keeps its old value,
  // which callers can tell apart from the origin that intersect_lines writes.
  Point at{7, 7};
  EXPECT_EQ(sextan::intersect_line_arc({0, 0}, 5, {-10, 6}, {10, 6}, {0, 0}, at), 0);
  EXPECT_TRUE(near(at, {7, 7}, 0));
}

// Centres 8 apart with radii 5 cross halfway, at 4 along the centre line and sqrt(25 - 16) = 3 to
// either side. The row with a centre at (8, 0.0002) guards the nearly vertical radical line: the
// midpoint (4, 0.0001) plus 3 along a direction tilted by 0.000025 gives (3.999925, 3.0001).
TEST(IntersectArcs, TakesTheIntersectionNearerTheReference) {
  struct Case {
    Point c1;
    double r1;
    Point c2;
    double r2;
    Point ref, at;
  };
  const Case cases[] = {
      {{0, 0}, 5, {0, 8}, 5, {-3, 4}, {-3, 4}},
      {{0, 0}, 5, {0, 8}, 5, {3, 4}, {3, 4}},
      {{0, 0}, 5, {0, 8}, 5, {0, 0}, {-3, 4}},  // equally near: the first
      // centres level: the radical line is vertical
      {{0, 0}, 5, {8, 0}, 5, {4, 3}, {4, 3}},
      {{0, 0}, 5, {8, 0}, 5, {4, -3}, {4, -3}},
      {{0, 0}, 5, {8, 0}, 5, {0, 0}, {4, -3}},  // equally near: first on the floored line
      {{0, 0}, 5, {-8, 0}, 5, {0, 0}, {-4, -3}},
      {{0, 0}, 5, {8, 0.0002}, 5, {4, 3}, {3.999925, 3.0001}},
      {{1, 2}, 3, {4, -1}, 4, {5, 5}, {3.82970671, 2.99637338}},
      {{0, 0}, 2, {3, 0}, 1, {0, 0}, {2, 0}},  // touching
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "centres " << t.c1 << "  " << t.c2 << " ref " << t.ref);
    Point at;
    ASSERT_EQ(sextan::intersect_arcs(t.c1, t.r1, t.c2, t.r2, t.ref, at), 1);
    EXPECT_TRUE(near(at, t.at));
    EXPECT_NEAR(dist(at, t.c1), t.r1, TOL);
    EXPECT_NEAR(dist(at, t.c2), t.r2, TOL);
  }
}

// Every row returns 0 and leaves the output untouched. In the last row the reference (0, 5) lies
// on both circles, and it still must not be handed back as an intersection.
TEST(IntersectArcs, FindsNothingForCirclesThatDoNotMeet) {
  struct Case {
    Point c1;
    double r1;
    Point c2;
    double r2;
  };
  const Case cases[] = {
      {{0, 0}, 1, {10, 0}, 1},  // apart
      {{0, 0}, 5, {1, 0}, 1},   // one inside the other
      {{0, 0}, 5, {0, 0}, 3},   // concentric
      {{0, 0}, 5, {0, 0}, 5},   // the same circle: no single point
  };
  for (const Case& t : cases) {
    Point at{7, 7};
    EXPECT_EQ(sextan::intersect_arcs(t.c1, t.r1, t.c2, t.r2, {0, 5}, at), 0);
    EXPECT_TRUE(near(at, {7, 7}, 0));
  }
}

// Whole turns are taken off first: 1e9 - 2777777 * 360 = 280, and -450 + 720 = 270.
TEST(PointAroundArc, NormalisesTheAngleIntoOneTurn) {
  struct Case {
    double angle, same_as;
  };
  const Case cases[] = {{450, 90}, {-90, 270}, {720, 360}, {-360, 0}, {-450, 270}, {1e9, 280}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.angle);
    Point at, expected;
    sextan::point_around_arc({1, 2}, 100, t.angle, at);
    sextan::point_around_arc({1, 2}, 100, t.same_as, expected);
    // Compared without tolerance, so the angle has to be reduced in degrees before any sine or
    // cosine; converting 1e9 degrees to radians first could leave rounding behind.
    EXPECT_EQ(at.x, expected.x);
    EXPECT_EQ(at.y, expected.y);
  }
  Point at;
  sextan::point_around_arc({1, 2}, 5, 90, at);
  EXPECT_TRUE(near(at, {1, 7}));
  // Neighbouring doubles near 1e30 are far more than 360 apart, so no particular direction can be
  // expected, only a point that is still on the circle.
  sextan::point_around_arc({1, 2}, 5, 1e30, at);
  EXPECT_NEAR(dist(at, {1, 2}), 5, TOL);
}

// The reference only chooses the end to start from; the step follows p1 -> p2 from either end.
// Near (10, 0) a distance of 2 therefore leaves the segment at 12, and -2 comes back to 8.
TEST(PointAlongLine, MeasuresFromTheNearerEndInTheLinesDirection) {
  struct Case {
    Point p1, p2;
    double d;
    Point ref, at;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, 2, {1, 1}, {2, 0}},
      {{0, 0}, {10, 0}, 2, {9, 1}, {12, 0}},
      {{0, 0}, {10, 0}, 2, {5, 3}, {2, 0}},  // equally near: from the first point
      {{0, 0}, {10, 0}, -2, {9, 1}, {8, 0}},
      {{1, 1}, {4, 5}, 5, {0, 0}, {4, 5}},
      {{4, 5}, {1, 1}, 5, {0, 0}, {-2, -3}},
  };
  for (const Case& t : cases) {
    Point at;
    sextan::point_along_line(t.p1, t.p2, t.d, t.ref, at);
    EXPECT_TRUE(near(at, t.at));
  }
}

// A slope has no direction of its own, so a positive distance goes towards larger x: slope -2 over
// sqrt(5) is one step right and two down, from (1, 1) to (2, -1). An angle already fixes the
// direction.
TEST(PointAtSlopeAndAngle, StepTheDistanceInTheDirection) {
  const double s2 = double(std::sqrt(2.0)), s5 = double(std::sqrt(5.0));
  Point at;
  sextan::point_at_slope({0, 0}, 1, s2, at);
  EXPECT_TRUE(near(at, {1, 1}));
  sextan::point_at_slope({0, 0}, 1, -s2, at);
  EXPECT_TRUE(near(at, {-1, -1}));
  sextan::point_at_slope({1, 1}, -2, s5, at);  // towards increasing x
  EXPECT_TRUE(near(at, {2, -1}));
  sextan::point_at_angle({1, 1}, 180, 2, at);
  EXPECT_TRUE(near(at, {-1, 1}));
  sextan::point_at_angle({1, 1}, -90, 2, at);
  EXPECT_TRUE(near(at, {1, -1}));
}

TEST(BisectorOffsetPoint, LiesOnTheOtherBisectorAtTheDistance) {
  struct Case {
    Point l1a, l1b, l2a, l2b;
    double d;
    // Empty where no point was worked out by hand; such rows rest on the geometric checks alone.
    std::optional<Point> at;
  };
  // In the rows with a stated point, a positive distance gives the one with larger x.
  const double h = double(std::sqrt(0.5));
  const Case cases[] = {
      {{1, 0}, {0, 0}, {0, 1}, {0, 0}, 1, Point{h, -h}},
      {{1, 0}, {0, 0}, {0, 1}, {0, 0}, -1, Point{-h, h}},
      {{-1, 0}, {0, 0}, {0, 1}, {0, 0}, 1, Point{h, h}},
      {{4, 1}, {1, 1}, {3, 3}, {1, 1}, 2, std::nullopt},
      {{0, 2}, {6, 5}, {1, -3}, {2, 1}, 3, std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.l1a << " -> " << t.l1b << " and " << t.l2a << " -> "
                                      << t.l2b);
    Point vertex, at;
    ASSERT_EQ(sextan::bisector_offset_point(t.l1a, t.l1b, t.l2a, t.l2b, t.d, vertex, at), 1);
    if (t.at) {
      EXPECT_TRUE(near(at, *t.at));
    }
    EXPECT_NEAR(dist_to_line(vertex, t.l1a, t.l1b), 0, TOL);
    EXPECT_NEAR(dist_to_line(vertex, t.l2a, t.l2b), 0, TOL);
    EXPECT_NEAR(dist(at, vertex), std::abs(t.d), TOL);
    EXPECT_NEAR(dist_to_line(at, t.l1a, t.l1b), dist_to_line(at, t.l2a, t.l2b), TOL);
    // on the bisector that does not run through the angle holding l1a and l2a
    const bool in_angle = figures::side(at, t.l1a, t.l1b) == figures::side(t.l2a, t.l1a, t.l1b) &&
                          figures::side(at, t.l2a, t.l2b) == figures::side(t.l1a, t.l2a, t.l2b);
    const bool opposite = figures::side(at, t.l1a, t.l1b) != figures::side(t.l2a, t.l1a, t.l1b) &&
                          figures::side(at, t.l2a, t.l2b) != figures::side(t.l1a, t.l2a, t.l2b);
    // On the wanted bisector exactly one of the two sides agrees. For the first row (h, -h) is
    // below the x axis while l2a is above it, yet right of the y axis like l1a. Both agreeing, or
    // both differing, would mean the bisector through the angle itself.
    EXPECT_FALSE(in_angle || opposite);
  }
}

// Both outputs are shared by the three calls, so the final checks show that none of them wrote to
// either one.
TEST(BisectorOffsetPoint, RefusesParallelLines) {
  Point vertex{7, 7}, at{7, 7};
  EXPECT_EQ(sextan::bisector_offset_point({0, 0}, {10, 0}, {0, 5}, {10, 5}, 1, vertex, at), 0);
  EXPECT_EQ(sextan::bisector_offset_point({0, 0}, {10, 0}, {0, 5}, {20, 5}, 1, vertex, at), 0);
  EXPECT_EQ(sextan::bisector_offset_point({0, 0}, {10, 0}, {30, 5}, {0, 5}, 1, vertex, at), 0);
  EXPECT_TRUE(near(vertex, {7, 7}, 0));
  EXPECT_TRUE(near(at, {7, 7}, 0));
}

}  // namespace
