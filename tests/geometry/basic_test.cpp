// Line coefficients, distances, side tests, the angle bisector and the quadratic solver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using sextan::Point;

TEST(LineCoefficients, FollowTheDirectionOfTheLine) {
  struct Case {
    Point p, q;
    double a, b, c;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, 0, -10, 0},
      {{10, 0}, {0, 0}, 0, 10, 0},
      {{1, 2}, {4, 6}, 4, -3, 2},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p << " -> " << t.q);
    double a, b, c;
    sextan::line_coefficients(t.p, t.q, a, b, c);
    EXPECT_EQ(a, t.a);
    EXPECT_EQ(b, t.b);
    EXPECT_EQ(c, t.c);
  }
}

TEST(LineFromCoefficients, GivesTwoFarPointsOfTheLine) {
  Point p, q;
  sextan::line_from_coefficients(0, -10, 0, p, q);
  EXPECT_EQ(p.x, -999999.0);
  EXPECT_EQ(p.y, 0.0);
  EXPECT_EQ(q.x, 999999.0);
  EXPECT_EQ(q.y, 0.0);

  sextan::line_from_coefficients(1, 2, 3, p, q);
  EXPECT_FLOAT_EQ(p.y, 499998.0);
  EXPECT_FLOAT_EQ(q.y, -500001.0);
}

TEST(LineFromCoefficients, TurnsAVerticalLineSteepByFlooringB) {
  // B is floored to FLOOR_VALUE times A: the line comes back as steep in any units.
  for (const double scale : {1e-3, 1.0, 1e6}) {
    SCOPED_TRACE(scale);
    Point p, q;
    const double a = 10 * scale;
    sextan::line_from_coefficients(a, 0, -50 * scale * scale, p, q);
    const double floored_b = sextan::FLOOR_VALUE * a;
    EXPECT_EQ(p.x, -999999.0);
    EXPECT_DOUBLE_EQ(p.y, (a * 999999 + 50 * scale * scale) / floored_b);
    EXPECT_DOUBLE_EQ(q.y, (-a * 999999 + 50 * scale * scale) / floored_b);
    EXPECT_NEAR((q.y - p.y) / (q.x - p.x), -1 / sextan::FLOOR_VALUE, 1e-9);
  }
  Point p, q;
  sextan::line_from_coefficients(0, 0, 1, p, q);
  EXPECT_TRUE(std::isnan(p.y) && std::isnan(q.y)) << "an equation of no line has no points";
}

TEST(Distances, AreSignedByHeightUnlessTheLineIsNearVertical) {
  struct Case {
    Point p, q1, q2;
    double d;
  };
  // For the last row the line is x + y = 4, and the origin lies 4 / sqrt(2) = sqrt(8) below it,
  // hence the minus sign.
  const Case cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, 3},  {{5, 3}, {10, 0}, {0, 0}, 3},
      {{5, -3}, {0, 0}, {10, 0}, -3}, {{5, -3}, {10, 0}, {0, 0}, -3},
      // near vertical, the sign follows the direction the line was given in
      {{3, 5}, {0, 0}, {0, 10}, -3}, {{3, 5}, {0, 10}, {0, 0}, 3},
      {{0, 0}, {0, 4}, {4, 0}, -std::sqrt(8.0)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "point " << t.p << " line " << t.q1 << " -> " << t.q2);
    EXPECT_NEAR(sextan::distance_point_to_line(t.p, t.q1, t.q2), t.d, 1e-6);
  }
  EXPECT_DOUBLE_EQ(sextan::distance_point_to_point({1, 1}, {4, 5}), 5.0);
}

TEST(Distances, OfALineOfTwoEqualPointsIsNotANumber) {
  // There is no error code for this case: the caller gets a NaN, with which every ordered
  // comparison is false.
  EXPECT_TRUE(std::isnan(sextan::distance_point_to_line({1, 1}, {2, 2}, {2, 2})));
}

TEST(SideOfLine, SplitsThePlaneAndReversesWithTheLine) {
  struct Case {
    Point p, q1, q2;
    int side;
  };
  const Case cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, 1},
      {{5, -3}, {0, 0}, {10, 0}, -1},
      {{5, 3}, {10, 0}, {0, 0}, -1},
      {{5, -3}, {10, 0}, {0, 0}, 1},
      {{3, 5}, {5, 0}, {5, 10}, 1},
      {{7, 5}, {5, 0}, {5, 10}, -1},
      {{3, 5}, {5, 10}, {5, 0}, 1},
      {{5, 0}, {0, 0}, {10, 0}, 1},  // on the line
      {{0, 5}, {0, 0}, {10, 10}, 1},
      {{5, 0}, {0, 0}, {10, 10}, -1},
      {{0, 5}, {10, 10}, {0, 0}, -1},
      {{5, 0}, {10, 10}, {0, 0}, 1},
      // a falling line given left to right puts the points above it at -1
      {{0, 5}, {0, 0}, {10, -10}, -1},
      {{0, -5}, {0, 0}, {10, -10}, 1},
      // a level segment is level however short: the side does not depend on the units
      {{0, 5}, {0.0005, 1}, {0, 1}, -1},
      {{0, 5}, {0, 1}, {0.0005, 1}, 1},
      // within EPS of vertical, beside its height, a line counts as vertical
      {{-1, 5}, {0, 0}, {-0.0009, 1}, 1},
      {{-1, 5}, {0, 0}, {-9e5, 1e9}, 1},
      {{-1, 5}, {0, 0}, {-0.0011, 1}, -1},
      {{-1, 5}, {0, 0}, {-1.1e6, 1e9}, -1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "point " << t.p << " line " << t.q1 << " -> " << t.q2);
    EXPECT_EQ(sextan::side_of_line(t.p, t.q1, t.q2), t.side);
  }
}

TEST(AngleBisector, ShowsTheFlooredBOfAVerticalLine) {
  double a, b, c;
  sextan::angle_bisector(0, 1, 0, -1, 0, 0, {1, 0}, {0, 1}, a, b, c);
  EXPECT_FLOAT_EQ(a, -1.0);
  EXPECT_FLOAT_EQ(b, 1.001);
  EXPECT_FLOAT_EQ(c, 0.0);
}

TEST(AngleBisector, RunsThroughTheAngleThatHoldsGAndH) {
  // line 1 is the x-axis, line 2 the diagonal y = x; g lies on line 1, h on line 2
  struct Case {
    Point g, h;
    double degrees;  // the bisector's direction, modulo a half turn
  };
  const Case cases[] = {
      {{10, 0}, {10, 10}, 22.5},     // the 45° angle between them
      {{-10, 0}, {10, 10}, 112.5},   // its 135° neighbour
      {{-10, 0}, {-10, -10}, 22.5},  // the angle opposite the first
      {{10, 0}, {-10, -10}, 112.5},
  };
  double a1, b1, c1, a2, b2, c2;
  sextan::line_coefficients({0, 0}, {10, 0}, a1, b1, c1);
  sextan::line_coefficients({0, 0}, {10, 10}, a2, b2, c2);
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "g " << t.g << " h " << t.h);
    double a, b, c;
    sextan::angle_bisector(a1, b1, c1, a2, b2, c2, t.g, t.h, a, b, c);
    EXPECT_FLOAT_EQ(c, 0);
    const double degrees = std::fmod(std::atan2(a, -b) * 180 / std::numbers::pi + 360, 180);
    EXPECT_NEAR(degrees, t.degrees, 1e-4);
  }
}

TEST(SolveQuadratic, GivesTheRootsInTheStableOrder) {
  struct Case {
    double a, b, c;
    double r1, r2;
  };
  const Case cases[] = {
      {1, -3, 2, 2, 1},
      {1, 2, 1, -1, -1},
      {1, 0, -4, -2, 2},  // b = 0: the root of sign opposite to a first
      {-1, 0, 4, 2, -2},
      {5e-4, -1, 1e-4, 2000, 1e-4},        // a small leading coefficient keeps its far root
      {0.5, -1000, 0.1, 2000, 1e-4},       // the same equation times 1000
      {0, 2, -4, 2, 2},                    // linear: its root twice
      {0.01, 1e307, 1, -1e-307, -1e-307},  // the far root beyond the doubles: linear
      {1, -1e4, 1, 1e4, 1e-4},
      {1, 0, 0, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.a << ", " << t.b << ", " << t.c);
    double r1 = NAN, r2 = NAN;
    ASSERT_EQ(sextan::solve_quadratic(t.a, t.b, t.c, r1, r2), 1);
    EXPECT_FLOAT_EQ(r1, t.r1);
    EXPECT_FLOAT_EQ(r2, t.r2);
  }
}

TEST(SolveQuadratic, ReportsNoRootsAndLeavesTheOutputs) {
  struct Case {
    double a, b, c;
  };
  const Case cases[] = {{1, 0, 1}, {2, 1, 1}, {0, 0, 1}, {1e-4, 0, 3}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.a << ", " << t.b << ", " << t.c);
    double r1 = 7, r2 = 7;
    EXPECT_EQ(sextan::solve_quadratic(t.a, t.b, t.c, r1, r2), 0);
    EXPECT_EQ(r1, 7);
    EXPECT_EQ(r2, 7);
  }
}

// The cosine and sine the libraries share: exact at every quarter turn, else the library's own
// conversion of the degrees.
TEST(CosSinOfDegrees, IsExactAtQuarterTurnsAndTheFactorsElsewhere) {
  const struct {
    double degrees;
    double cos, sin;
  } quarters[] = {{0, 1, 0},    {90, 0, 1},   {180, -1, 0}, {270, 0, -1}, {360, 1, 0},
                  {-90, 0, -1}, {-270, 0, 1}, {450, 0, 1},  {-720, 1, 0}, {9e20, 1, 0}};
  for (const auto& q : quarters) {
    SCOPED_TRACE(q.degrees);
    const qv::CosSin t = qv::cos_sin_of_degrees(q.degrees, sextan::DEGREE_FACTOR);
    EXPECT_EQ(t.cos, q.cos);
    EXPECT_EQ(t.sin, q.sin);
  }
  for (double degrees : {45.0, 89.9, -30.0, 1e-300, 90.00000000000001}) {
    SCOPED_TRACE(degrees);
    const qv::CosSin t = qv::cos_sin_of_degrees(degrees, sextan::DEGREE_FACTOR);
    EXPECT_EQ(t.cos, std::cos(degrees * sextan::DEGREE_FACTOR));
    EXPECT_EQ(t.sin, std::sin(degrees * sextan::DEGREE_FACTOR));
  }
  for (double degrees : {NAN, INFINITY, -INFINITY}) {
    const qv::CosSin t = qv::cos_sin_of_degrees(degrees, sextan::DEGREE_FACTOR);
    EXPECT_TRUE(std::isnan(t.cos) && std::isnan(t.sin)) << degrees;
  }
}

}  // namespace
