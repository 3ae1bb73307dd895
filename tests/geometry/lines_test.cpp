// Parallels, perpendiculars and tangents to one or two circles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using namespace figures;

TEST(ParallelLine, LiesOnTheRightOfTheDirectionForPositiveDistances) {
  const double h = double(std::sqrt(2.0));
  struct Case {
    Point p1, p2;
    double d;
    Point o1, o2;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, 2, {0, -2}, {10, -2}},
      {{10, 0}, {0, 0}, 2, {10, 2}, {0, 2}},
      {{0, 0}, {0, 10}, 2, {2, 0}, {2, 10}},
      {{0, 0}, {10, 0}, -2, {0, 2}, {10, 2}},
      // second point below the first
      {{0, 10}, {0, 0}, 2, {-2, 10}, {-2, 0}},
      {{0, 0}, {10, -10}, 2, {-h, -h}, {10 - h, -10 - h}},
      {{10, 0}, {0, -10}, 2, {10 - h, h}, {-h, -10 + h}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p1 << " -> " << t.p2 << " by " << t.d);
    Point o1, o2;
    sextan::parallel_line(t.p1, t.p2, t.d, o1, o2);
    EXPECT_TRUE(near(o1, t.o1));
    EXPECT_TRUE(near(o2, t.o2));
    EXPECT_NEAR(dist_to_line(o1, t.p1, t.p2), std::abs(t.d), TOL);
    EXPECT_NEAR(dist_to_line(o2, t.p1, t.p2), std::abs(t.d), TOL);
    EXPECT_EQ(figures::side(o1, t.p1, t.p2), t.d > 0 ? -1 : 1);
  }
}

// Along an axis, or at a multiple of 90 degrees, the directions are exactly 0 and ±1: the
// results carry no rounding of an angle (a parallel 10 from a vertical line once had 6.1e-16
// for 0).
TEST(QuarterTurns, GiveCoordinatesWithoutRounding) {
  struct Case {
    const char* what;
    std::function<Point()> call;
    Point exact;
  };
  auto parallel = [](Point p1, Point p2, double d) {
    Point o1, o2;
    sextan::parallel_line(p1, p2, d, o1, o2);
    return o1;
  };
  auto foot = [](Point p, Point q1, Point q2) {
    Point f;
    sextan::perpendicular_point(p, q1, q2, f);
    return f;
  };
  auto along = [](Point p1, Point p2, double d) {
    Point at;
    sextan::point_along_line(p1, p2, d, p1, at);
    return at;
  };
  auto at_angle = [](double angle) {
    Point at;
    sextan::point_at_angle({0, 60}, angle, 60, at);
    return at;
  };
  auto around = [](double angle) {
    Point at;
    sextan::point_around_arc({3, 4}, 10, angle, at);
    return at;
  };
  const Case cases[] = {
      {"parallel to a line upwards",
       [&] {
         return parallel({0, 0}, {0, 10}, 10);
       },
       {10, 0}},
      {"parallel to a line downwards",
       [&] {
         return parallel({0, 10}, {0, 0}, 10);
       },
       {-10, 10}},
      {"parallel to a line leftwards",
       [&] {
         return parallel({10, 3}, {0, 3}, 10);
       },
       {10, 13}},
      {"foot on a vertical line",
       [&] {
         return foot({7, 5}, {2, 0}, {2, 10});
       },
       {2, 5}},
      {"foot mirrored from a line running left",
       [&] {
         return foot({7, 5}, {10, -1}, {0, -1});
       },
       {7, 11}},
      {"along a vertical line",
       [&] {
         return along({1, 0}, {1, -10}, 3);
       },
       {1, -3}},
      {"at 270 degrees", [&] { return at_angle(270); }, {0, 0}},
      {"at 90 degrees", [&] { return at_angle(90); }, {0, 120}},
      {"at 180 degrees", [&] { return at_angle(180); }, {-60, 60}},
      {"at -90 degrees", [&] { return at_angle(-90); }, {0, 0}},
      {"at 450 degrees", [&] { return at_angle(450); }, {0, 120}},
      {"around an arc at 90 degrees", [&] { return around(90); }, {3, 14}},
      {"around an arc at 270 degrees", [&] { return around(270); }, {3, -6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point p = c.call();
    EXPECT_EQ(p.x, c.exact.x);
    EXPECT_EQ(p.y, c.exact.y);
  }
}

TEST(PerpendicularPoint, IsTheFootOrItsMirrorInThePoint) {
  struct Case {
    Point p, q1, q2, f;
  };
  const Case cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, {5, 0}},
      {{5, 3}, {10, 0}, {0, 0}, {5, 6}},  // a line running to the left mirrors the foot
      {{3, 5}, {0, 0}, {0, 10}, {0, 5}},
      {{3, 5}, {0, 10}, {0, 0}, {0, 5}},
      {{0, 4}, {0, 0}, {4, 4}, {2, 2}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << t.q1 << " -> " << t.q2);
    Point f;
    sextan::perpendicular_point(t.p, t.q1, t.q2, f);
    EXPECT_TRUE(near(f, t.f));
  }
}

// The tangent from p touching at t: t on the circle and the radius to t square to p -> t.
void expect_tangent(Point p, Point c, double r, Point t) {
  EXPECT_NEAR(dist(t, c), r, TOL);
  const double dot =
      (double(t.x) - c.x) * (double(p.x) - t.x) + (double(t.y) - c.y) * (double(p.y) - t.y);
  EXPECT_NEAR(dot, 0, TOL * r);
}

// The other tangent from p, mirrored from t in the line through p and c.
Point other_tangent(Point p, Point c, Point t) {
  const double dx = double(p.x) - c.x, dy = double(p.y) - c.y, len2 = dx * dx + dy * dy;
  const double s = ((double(t.x) - c.x) * dx + (double(t.y) - c.y) * dy) / len2;
  const double fx = c.x + s * dx, fy = c.y + s * dy;
  return {double(2 * fx - t.x), double(2 * fy - t.y)};
}

TEST(LineTangentToArc, TouchesAtTheTangentNearerTheReference) {
  const double s3 = std::sqrt(3.0);
  struct Case {
    Point p, c;
    double r;
    Point ref, t;
  };
  const Case cases[] = {
      {{10, 0}, {0, 0}, 5, {2, 5}, {2.5, double(5 * s3 / 2)}},
      {{10, 0}, {0, 0}, 5, {2, -5}, {2.5, double(-5 * s3 / 2)}},
      {{10, 5}, {0, 0}, 5, {0, 6}, {0, 5}},
      // p on a vertical tangent: both tangents exist, the vertical one included
      {{5, 10}, {0, 0}, 5, {5.5, 2}, {5, 0}},
      {{5, 10}, {0, 0}, 5, {-3, 5}, {-3, 4}},
      {{-5, -10}, {0, 0}, 5, {-5.5, -2}, {-5, 0}},
      {{15, 3}, {10, 3}, 5, {15, 0}, {15, 3}},  // p on the circle: the tangent touches there
      {{3, 4}, {0, 0}, 5, {9, 9}, {3, 4}},
      // a reference equally near both tangents takes the first: the lower crossing here,
      {{10, 0}, {0, 0}, 5, {20, 0}, {2.5, double(-5 * s3 / 2)}},
      // and the right-hand one from straight above or below the centre
      {{0, 10}, {0, 0}, 5, {0, 0}, {double(5 * s3 / 2), 2.5}},
      {{0, -10}, {0, 0}, 5, {0, 0}, {double(5 * s3 / 2), -2.5}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << t.p << " ref " << t.ref);
    Point touch;
    ASSERT_EQ(sextan::line_tangent_to_arc(t.p, t.c, t.r, t.ref, touch), 1);
    EXPECT_TRUE(near(touch, t.t));
  }
}

TEST(LineTangentToArc, FindsBothTangentsNearAVerticalOne) {
  struct Case {
    Point p, c;
    double r;
  };
  const Case cases[] = {
      {{5.0005, 10}, {0, 0}, 5},  {{4.9995, 10}, {0, 0}, 5},  {{5, -10}, {0, 0}, 5},
      {{12, 7}, {10, 3}, 2},       {{0.3, 40}, {0, 0}, 0.3},  {{7, 1}, {1, 2}, 3},
      {{-20, 0.0005}, {0, 0}, 5}, {{100, 100}, {99, 99}, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << t.p);
    // Steer the choice with a reference on each tangent in turn, found from a first answer.
    Point first;
    ASSERT_EQ(sextan::line_tangent_to_arc(t.p, t.c, t.r, t.c, first), 1);
    expect_tangent(t.p, t.c, t.r, first);
    const Point other = other_tangent(t.p, t.c, first);
    expect_tangent(t.p, t.c, t.r, other);
    for (const Point target : {first, other}) {
      Point touch;
      ASSERT_EQ(sextan::line_tangent_to_arc(t.p, t.c, t.r, target, touch), 1);
      EXPECT_TRUE(near(touch, target, 1e-3)) << "wanted the tangent through the reference";
    }
  }
}

TEST(LineTangentToArc, HasNoTangentFromInsideTheCircle) {
  Point t{7, 7};
  EXPECT_EQ(sextan::line_tangent_to_arc({1, 1}, {0, 0}, 5, {0, 0}, t), 0);
  EXPECT_EQ(sextan::line_tangent_to_arc({0, 0}, {0, 0}, 5, {0, 0}, t), 0);
  EXPECT_TRUE(near(t, {7, 7}, 0));
}

// Both points of tangency on their circles, and the line through them tangent to both.
void expect_common_tangent(Point c1, double r1, Point c2, double r2, Point t1, Point t2) {
  EXPECT_NEAR(dist(t1, c1), r1, TOL);
  EXPECT_NEAR(dist(t2, c2), r2, TOL);
  EXPECT_NEAR(dist_to_line(c1, t1, t2), r1, TOL);
  EXPECT_NEAR(dist_to_line(c2, t1, t2), r2, TOL);
}

TEST(LineTangentToTwoArcs, TakesTheTangentThatPassesNearestBothReferences) {
  struct Case {
    Point c1;
    double r1;
    Point c2;
    double r2;
    Point ref1, ref2, t1, t2;
  };
  const Case cases[] = {
      {{0, 0}, 2, {10, 0}, 3, {0, 2}, {10, 3}, {-0.2, 1.98997487}, {9.7, 2.98496231}},
      {{0, 0}, 2, {10, 0}, 3, {0, -2}, {10, -3}, {-0.2, -1.98997487}, {9.7, -2.98496231}},
      {{0, 0}, 2, {10, 0}, 3, {0, 2}, {10, -3}, {1, 1.73205081}, {8.5, -2.59807621}},
      {{0, 0}, 2, {10, 0}, 3, {0, -2}, {10, 3}, {1, -1.73205081}, {8.5, 2.59807621}},
      // equal radii: the outer tangents are parallel to the centre line
      {{0, 0}, 2, {10, 0}, 2, {0, 2}, {10, 2}, {0, 2}, {10, 2}},
      {{0, 0}, 2, {10, 0}, 2, {0, -2}, {10, -2}, {0, -2}, {10, -2}},
      // a vertical tangent comes back exactly
      {{0, 0}, 2, {0, 10}, 2, {2, 0}, {2, 10}, {2, 0}, {2, 10}},
      {{0, 0}, 2, {0, 10}, 2, {-2, 0}, {-2, 10}, {-2, 0}, {-2, 10}},
      // overlapping circles have only the outer pair
      {{0, 0}, 3, {4, 0}, 3, {0, 3}, {4, 2}, {0, 3}, {4, 3}},
      // equal scores keep the first candidate, the outer tangent below the centre line here
      {{0, 0}, 3, {4, 0}, 3, {0, 3}, {4, -3}, {0, -3}, {4, -3}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "refs " << t.ref1 << "  " << t.ref2 << " radii " << t.r1
                                      << ", " << t.r2);
    Point t1, t2;
    ASSERT_EQ(sextan::line_tangent_to_two_arcs(t.c1, t.r1, t.c2, t.r2, t.ref1, t.ref2, t1, t2), 1);
    EXPECT_TRUE(near(t1, t.t1));
    EXPECT_TRUE(near(t2, t.t2));
    expect_common_tangent(t.c1, t.r1, t.c2, t.r2, t1, t2);
  }
}

TEST(LineTangentToTwoArcs, FindsEveryTangentOfSkewedCircles) {
  // References placed on the exact points of tangency must bring each tangent back.
  const Point c1{1, 2}, c2{-3, 9};
  const double r1 = 1.5, r2 = 2.5;
  const double dx = c2.x - c1.x, dy = c2.y - c1.y, d = std::hypot(dx, dy);
  const double base = std::atan2(dy, dx);
  // The radius to each point of tangency runs along e, with e·(c2 - c1) = r1 - r2 for the
  // outer tangents and r1 + r2 for the inner ones, where the radius on circle 2 turns back.
  struct Family {
    double cosine, k2;
  };
  const Family families[] = {{(r1 - r2) / d, r2}, {(r1 + r2) / d, -r2}};
  for (const Family& f : families) {
    for (const double sign : {1.0, -1.0}) {
      SCOPED_TRACE(::testing::Message() << "cosine " << f.cosine << " sign " << sign);
      const double phi = base + sign * std::acos(f.cosine);
      const Point want1{double(c1.x + r1 * std::cos(phi)), double(c1.y + r1 * std::sin(phi))};
      const Point want2{double(c2.x + f.k2 * std::cos(phi)), double(c2.y + f.k2 * std::sin(phi))};
      Point t1, t2;
      ASSERT_EQ(sextan::line_tangent_to_two_arcs(c1, r1, c2, r2, want1, want2, t1, t2), 1);
      EXPECT_TRUE(near(t1, want1));
      EXPECT_TRUE(near(t2, want2));
      expect_common_tangent(c1, r1, c2, r2, t1, t2);
    }
  }
}

TEST(LineTangentToTwoArcs, HasNoTangentForNestedOrConcentricCircles) {
  Point t1{7, 7}, t2{7, 7};
  EXPECT_EQ(sextan::line_tangent_to_two_arcs({0, 0}, 5, {1, 0}, 1, {0, 5}, {1, 1}, t1, t2), 0);
  EXPECT_EQ(sextan::line_tangent_to_two_arcs({0, 0}, 5, {0, 0}, 1, {0, 5}, {1, 1}, t1, t2), 0);
  EXPECT_TRUE(near(t1, {7, 7}, 0));
  EXPECT_TRUE(near(t2, {7, 7}, 0));
}

}  // namespace
