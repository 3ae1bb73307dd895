// The geometric hit tests against the square aperture around the local pick position.
#include <gtest/gtest.h>

#include <cmath>

#include "input/pick.hpp"
#include "kernel/instance.hpp"

namespace pictor {
namespace {

// Checks hit_point, hit_segment, hit_circle and hit_arc against a pick position that is held in
// shared state and not passed to them. The function aim writes the position and the aperture into
// current().pick, and the hit test called next answers for what stands there, so a check has to
// aim first. Tables of probes go through expect_hits, which aims at each with an aperture of 1;
// tests that need another aperture call aim themselves.
void aim(Point at, double aperture) {
  current().pick.local_pick_point = at;
  current().pick.pick_aperture = aperture;
}

struct Probe {
  Point at;
  bool hit;
};

// Aims at each probe in turn, with an aperture of 1, and checks what the test answers there.
template <typename Test>
void expect_hits(std::initializer_list<Probe> probes, Test test) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.y);
    aim(p.at, 1);
    EXPECT_EQ(test(), p.hit);
  }
}

TEST(HitPoint, TheApertureIsASquareWithItsEdgesIncluded) {
  expect_hits({{{10, 10}, true},
               {{11, 11}, true},
               {{9, 11}, true},
               {{11.01, 10}, false},
               {{10, 8.9}, false},
               {{11, 8.99}, false}},
              [] { return hit_point({10, 10}); });
}

TEST(HitSegment, IsHitAtExactlyTheApertureFromTheLineButNotAHairFurther) {
  // 0.5 is exact in binary, so this position lies at precisely the aperture. The next one is a
  // single double further out, so a tolerance slipped into the comparison would show.
  aim({5, 0.5}, 0.5);
  EXPECT_TRUE(hit_segment({0, 0}, {10, 0}));
  aim({5, std::nextafter(0.5, 1.0)}, 0.5);
  EXPECT_FALSE(hit_segment({0, 0}, {10, 0}));
}

TEST(HitSegment, FarEndsAreHitAndMissedAsNearOnesAre) {
  // Both ends lie on y = x, so (1, 2) is 0.71 away and (1, 2.5) is 1.06. Doubles near 1e20 are
  // 16384 apart: subtracting an end from the position loses the units that decide here.
  const Point far_start{-1e20, -1e20}, far_end{1e20, 1e20};
  expect_hits({{{1, 1}, true}, {{1, 2}, true}, {{1, 2.5}, false}, {{-3, 0}, false}},
              [&] { return hit_segment(far_start, far_end); });
}

TEST(HitSegment, AZeroLengthSegmentIsNeverHit) {
  aim({3, 3}, 1);
  EXPECT_FALSE(hit_segment({3, 3}, {3, 3}));
}

TEST(HitSegment, TheBandIsCutByTheBoxWidenedByTheAperture) {
  // The box from (0, 0) to (10, 0) widens to x from -1 to 11 and y from -1 to 1. (11.2, 0) is at
  // distance 0 from the line and still misses, because 11.2 is past 11.
  const std::initializer_list<Probe> probes = {
      {{10.5, 0.2}, true},   // in the end square
      {{11.0, 0.0}, true},   // on the line, at the aperture past the end
      {{11.2, 0.0}, false},  // on the line, beyond the box
      {{-1.2, 0.0}, false},
      {{4, -0.9}, true},
      {{4, -1.1}, false},
  };
  expect_hits(probes, [] { return hit_segment({0, 0}, {10, 0}); });
  // With the ends swapped the answers must stay, so the box may not depend on which end comes
  // first.
  expect_hits(probes, [] { return hit_segment({10, 0}, {0, 0}); });
}

TEST(HitSegment, ASlantingSegmentIsHitInItsBandAndInItsEndSquares) {
  expect_hits({{{5, 6}, true},           // 0.71 from the line
               {{5, 6.5}, false},       // 1.06 from the line
               {{10.8, 10.8}, true},   // past the end, in its square
               {{11.5, 11.5}, false}},
              [] { return hit_segment({0, 0}, {10, 10}); });
}

TEST(HitCircle, IsHitInARingAboutTheCircumferenceFromBothSides) {
  // The ring runs from radius 4 to 6, edges included. (3, 4) is at radius 5 exactly, and the
  // centre misses because it is 5 away from the circumference.
  expect_hits({{{5, 0}, true},
               {{4, 0}, true},
               {{6, 0}, true},
               {{3.9, 0}, false},
               {{0, 6.1}, false},
               {{0, 0}, false},
               {{3, 4}, true}},
              [] { return hit_circle({0, 0}, 5); });
}

Point on_circle(double radius, double degrees) {
  const double r = degrees * M_PI / 180;
  return {static_cast<double>(radius * std::cos(r)), static_cast<double>(radius * std::sin(r))};
}

TEST(HitArc, CoversTheAnglesFromItsStartThroughItsSweep) {
  // Angles count modulo 360 and a negative sweep runs backwards: 300 + 120 ends at 420, which is
  // 60, so 330, 0 and 30 are in and 70 is out. A sweep of 400 covers the whole circle, so 5 is hit
  // although the arc starts at 10.
  struct Case {
    double start, sweep;
    double at;
    bool hit;
  } cases[] = {
      {300, 120, 30, true},  {300, 120, 330, true}, {300, 120, 0, true},   {300, 120, 70, false},
      {300, 120, 200, false}, {90, -90, 45, true},  {90, -90, 1, true},    {90, -90, 89, true},
      {90, -90, 135, false}, {90, -90, 315, false}, {0, 90, 315, false},   {0, 90, 45, true},
      {10, 400, 5, true},    {-30, 60, 20, true},   {-30, 60, 340, true},  {-30, 60, 40, false},
      {720, 10, 5, true},    {720, 10, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " sweep " << c.sweep << " at " << c.at);
    // The position is on the circle itself, which leaves the angle alone to decide. An aperture of
    // 0.1 at radius 10 spans about 0.6 degrees, less than the distance of the probes from the
    // arc's ends.
    aim(on_circle(10, c.at), 0.1);
    EXPECT_EQ(hit_arc({0, 0}, 10, c.start, c.sweep), c.hit);
  }
}

TEST(HitArc, MissesAwayFromTheCircleEvenWithinItsAngles) {
  aim(on_circle(12, 45), 0.5);
  EXPECT_FALSE(hit_arc({0, 0}, 10, 0, 90));
}

}  // namespace
}  // namespace pictor
