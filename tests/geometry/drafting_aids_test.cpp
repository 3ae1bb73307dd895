// The grid point nearest a point and the point held horizontal or vertical.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using sextan::Point;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The expected values are decimal literals, and they are compared exactly. Multiplying the count
// by the spacing is not enough: 3 × 0.3 gives 0.8999999999999999, where the table wants 0.9.
TEST(NearestGridPoint, GivesTheNearestMultipleAsTheDecimalItIs) {
  struct Case {
    Point p;
    double spacing;
    Point grid;
  };
  // The count is rounded for each coordinate separately: with spacing 2.5, 3.7 is 1.48 spacings
  // and goes to 2.5, while 6.3 is 2.52 and goes to 7.5. In the last row the coordinates exceed the
  // range of a 64-bit integer although the counts are just 4 and -6.
  const Case cases[] = {
      {{12, 17}, 10, {10, 20}},
      {{-12, -17}, 10, {-10, -20}},
      {{15, -15}, 10, {20, -20}},  // halfway goes away from 0
      {{0.29, 0.31}, 0.1, {0.3, 0.3}},
      {{0.71, 2.04}, 0.1, {0.7, 2.0}},  // 7 × 0.1 would give 0.7000000000000001
      {{0.88, -0.61}, 0.3, {0.9, -0.6}},
      {{3.7, 6.3}, 2.5, {2.5, 7.5}},
      {{512345.6712, 5412345.8897}, 0.01, {512345.67, 5412345.89}},
      {{0.5, 0}, 1.0 / 3, {2 * (1.0 / 3), 0}},  // no decimal: multiplied out
      {{4e20, -6e20}, 1e20, {4e20, -6e20}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p << " spacing " << t.spacing);
    Point out;
    ASSERT_EQ(sextan::nearest_grid_point(t.p, t.spacing, out), 1);
    EXPECT_EQ(out.x, t.grid.x);
    EXPECT_EQ(out.y, t.grid.y);
  }
}

// Both coordinates are negative and less than half a spacing from 0, so plain rounding would yield
// -0.0. That compares equal to 0.0, so EXPECT_EQ cannot tell them apart and the sign bit is read
// instead.
TEST(NearestGridPoint, GivesPlusZeroNearZero) {
  Point out;
  ASSERT_EQ(sextan::nearest_grid_point({-0.04, -3}, 10, out), 1);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_FALSE(std::signbit(out.x));
  EXPECT_FALSE(std::signbit(out.y));
}

TEST(NearestGridPoint, RefusesSpacingsAndPointsWithoutAGridPoint) {
  struct Case {
    Point p;
    double spacing;
  };
  // Zero, negative and non-finite spacings, then points with one bad coordinate, which is enough
  // to refuse the whole point. The last row is finite, but 1e308 / 1e-10 overflows the count.
  const Case cases[] = {
      {{1, 1}, 0}, {{1, 1}, -10}, {{1, 1}, NaN}, {{1, 1}, INF}, {{NaN, 1}, 10}, {{1, INF}, 10}, {{1e308, 0}, 1e-10},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p << " spacing " << t.spacing);
    // Preset to values that are not grid results, to show that a refusal leaves the output alone.
    // For {NaN, 1} this also means y must not be written before x is found to be bad.
    Point out{7, 8};
    EXPECT_EQ(sextan::nearest_grid_point(t.p, t.spacing, out), 0);
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(out.y, 8);
  }
}

// Spacings N × 10^-d: each coordinate is a whole multiple of the spacing, the decimal of that
// multiple as strtod reads it, and no farther from p than half a spacing.
TEST(NearestGridPoint, RandomPointsTakeTheNearestDecimalGridPoint) {
  // A fixed seed, so a failure can be repeated with the same build.
  std::mt19937 rng(26);
  std::uniform_int_distribution<int> units(1, 99), digits(0, 4);
  std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
  for (int i = 0; i < 2000; ++i) {
    const int n = units(rng), d = digits(rng);
    // Built as text and read once, so the spacing is the double nearest the decimal: n = 25 and d
    // = 2 give "25e-2", which is 0.25. Multiplying by a power of ten could round more than once
    // and land on a neighbouring double.
    const double spacing = std::strtod((std::to_string(n) + "e-" + std::to_string(d)).c_str(), nullptr);
    const Point p{coordinate(rng), coordinate(rng)};
    SCOPED_TRACE(::testing::Message() << p << " spacing " << spacing);
    Point out;
    ASSERT_EQ(sextan::nearest_grid_point(p, spacing, out), 1);
    // v is the coordinate given and g the one returned, first for x and then for y.
    for (const auto& [v, g] : {std::pair{p.x, out.x}, std::pair{p.y, out.y}}) {
      // Recovers how many spacings g is from 0: for 1.75 with n = 25 and d = 2, 1.75 × 100 / 25 =
      // 7.
      const double k = g * std::pow(10.0, d) / n;
      const long long whole = std::llround(k);
      // The count reaches about 1e8 (1e4 over 1e-4), where rounding errors are near 1e-8, so 1e-6
      // accepts a whole multiple and rejects others. It must hold before the decimal is built from
      // the rounded count.
      ASSERT_NEAR(k, static_cast<double>(whole), 1e-6);
      // Continuing the example, 7 × 25 = 175 gives "175e-2", read as 1.75. The product stays near
      // 1e8 at most, well inside long long.
      const std::string decimal = std::to_string(whole * n) + "e-" + std::to_string(d);
      EXPECT_EQ(g, std::strtod(decimal.c_str(), nullptr)) << decimal;
      // The small factor leaves room for rounding when v lies almost midway between two grid
      // values.
      EXPECT_LE(std::fabs(g - v), spacing / 2 * (1 + 1e-9));
    }
  }
}

// The larger of the two offsets from the start survives: for (10, 3) the x is kept and y comes
// from the start. The comparison is exact, so the result must carry the input coordinates
// unchanged, even large ones such as 5412349.3.
TEST(OrthoPoint, HoldsThePointLevelOrPlumbWhicheverIsNearer) {
  struct Case {
    Point from, p, out;
  };
  const Case cases[] = {
      {{0, 0}, {10, 3}, {10, 0}}, {{0, 0}, {3, -10}, {0, -10}},
      {{0, 0}, {-7, 2}, {-7, 0}}, {{0, 0}, {5, 5}, {5, 0}},  // a tie is level
      {{2, 3}, {2, 3}, {2, 3}},   {{512345.67, 5412345.89}, {512346.1, 5412349.3}, {512345.67, 5412349.3}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.from << " to " << t.p);
    Point out;
    sextan::ortho_point(t.from, t.p, out);
    EXPECT_EQ(out.x, t.out.x);
    EXPECT_EQ(out.y, t.out.y);
  }
}

TEST(OrthoPoint, RandomPointsTakeTheNearerOfTheLevelAndPlumbPoints) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> coordinate(-100, 100);
  for (int i = 0; i < 1000; ++i) {
    const Point from{coordinate(rng), coordinate(rng)}, p{coordinate(rng), coordinate(rng)};
    const Point level{p.x, from.y}, plumb{from.x, p.y};
    Point out;
    sextan::ortho_point(from, p, out);
    // Each candidate takes its coordinates straight from the inputs, so exact equality is the
    // right test and anything between the two fails.
    const bool is_level = out.x == level.x && out.y == level.y;
    ASSERT_TRUE(is_level || (out.x == plumb.x && out.y == plumb.y)) << out;
    // The distance to the chosen point may not exceed that to the other candidate; equality is
    // allowed for a tie.
    EXPECT_LE(figures::dist(out, p), figures::dist(is_level ? plumb : level, p));
  }
}

}  // namespace
