// Chord counts sized to the screen, and the reduction of angles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/chords.hpp"
#include "render/render.hpp"

using namespace pictor;

namespace {

constexpr double SCALE = 1000;  // world units per unit of normalized device x

struct ChordCase {
  double radius;  // radius / SCALE is its size on the screen
  double sweep;
  int16_t chords;
};

TEST(ChordCount, FollowsTheSizeOfTheCurveOnTheScreen) {
  const ChordCase cases[] = {
      {0.1, 360, 0},   // 0.0001 on the screen: the error limit
      {0.11, 360, 4},  // a tenth larger
      {0.5, 360, 4},   // five times the limit
      {1, 360, 6},      // 0.001
      {10, 360, 22},    // 0.01
      {100, 360, 70},   // 0.1
      {200, 360, 90},   // 0.2
      {1e30, 360, 90},
      {0, 360, 0},
      {-10, 360, 0},
      {100, 90, 17},  // a quarter gets a quarter
      {1, 90, 4},     // but never fewer than 4
      {100, 0, 4},
  };
  for (const ChordCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " sweep " << c.sweep);
    EXPECT_EQ(arc_chord_count(SCALE, c.radius, c.sweep), c.chords);
  }
}

TEST(ChordCount, AnEllipseIsSizedByItsXRadiusAsACircleWouldBe) {
  for (double radius : {0.05, 0.1, 0.11, 1.0, 10.0, 100.0, 200.0}) {
    SCOPED_TRACE(radius);
    EXPECT_EQ(ellipse_chord_count(SCALE, radius), arc_chord_count(SCALE, radius, 360));
  }
}

TEST(NormalizeAngle, BringsAnglesIntoTheClosedTurn) {
  const struct {
    double angle, normalized;
  } cases[] = {
      {0, 0}, {360, 360}, {720, 360}, {725, 5}, {-30, 330}, {-360, 0}, {-725, 355}, {-0.1, 359.9},
      // Too large for repeated subtraction of 360 to move it at all.
      {1e30, double(std::fmod(double(1e30), 360.0))},
      {-3e12, double(std::fmod(double(-3e12), 360.0) + 360)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    double a = c.angle;
    normalize_angle(a);
    EXPECT_FLOAT_EQ(a, c.normalized);
  }
}

TEST(NormalizeAngle, LeavesNonFiniteAnglesAlone) {
  double inf = std::numeric_limits<double>::infinity();
  normalize_angle(inf);
  EXPECT_EQ(inf, std::numeric_limits<double>::infinity());
  double nan = std::nanf("");
  normalize_angle(nan);
  EXPECT_TRUE(std::isnan(nan));
}

TEST(NormalizeArc, TurnsANegativeSweepIntoAPositiveOneFromTheOtherEnd) {
  const struct {
    double start, sweep, new_start, new_sweep, end;
  } cases[] = {
      {30, 90, 30, 90, 120},
      {400, 30, 40, 30, 70},
      {30, -90, -60, 90, 30},  // the start is not normalized again
      {-90, -45, 225, 45, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
    double start = c.start, sweep = c.sweep;
    EXPECT_FLOAT_EQ(normalize_arc(start, sweep), c.end);
    EXPECT_FLOAT_EQ(start, c.new_start);
    EXPECT_FLOAT_EQ(sweep, c.new_sweep);
  }
}

}  // namespace
