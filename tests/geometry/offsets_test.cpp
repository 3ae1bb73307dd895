// Offsets of lines, circles, polylines and rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "edge_checks.hpp"

namespace {

using namespace edge_checks;
using figures::near;
using sextan::EditStatus;

// Fed in as input here, to check that it is refused.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The result keeps the order of the ends, o1 across from p1 and o2 from p2. For (0, 0) -> (3, 4)
// of length 5, the unit normal towards (-4, 3) is (-0.8, 0.6); five times that moves the ends to
// (-4, 3) and (-1, 7).
TEST(OffsetLine, MovesBothEndsAcrossToTheSideOfThePoint) {
  struct Case {
    Point p1, p2, side;
    double d;
    Point o1, o2;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, 5}, 2, {0, 2}, {10, 2}},
      {{0, 0}, {10, 0}, {5, -1}, 2, {0, -2}, {10, -2}},
      {{10, 0}, {0, 0}, {5, 5}, 2, {10, 2}, {0, 2}},  // the side, not the direction, decides
      {{0, 0}, {3, 4}, {-4, 3}, 5, {-4, 3}, {-1, 7}},
      {{1, 1}, {1, 9}, {100, -50}, 0.5, {1.5, 1}, {1.5, 9}},  // far beyond the segment's end
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.p1 << " -> " << t.p2 << " side " << t.side);
    Point o1, o2;
    ASSERT_EQ(sextan::offset_line(t.p1, t.p2, t.d, t.side, o1, o2), EditStatus::OK);
    EXPECT_TRUE(near(o1, t.o1, 1e-12));
    EXPECT_TRUE(near(o2, t.o2, 1e-12));
  }
}

// The first row puts the side point at (20, 0), beyond the segment but on its extension: it is the
// whole line that separates the sides, so there is nothing to choose by. A refusal leaves both
// outputs as they were.
TEST(OffsetLine, RefusesASideOnTheLineADistanceNotPositiveAndAPointSegment) {
  struct Case {
    const char* what;
    Point p1, p2, side;
    double d;
  };
  const Case cases[] = {
      {"side on the line", {0, 0}, {10, 0}, {20, 0}, 1},
      {"zero distance", {0, 0}, {10, 0}, {5, 5}, 0},
      {"negative distance", {0, 0}, {10, 0}, {5, 5}, -1},
      {"distance not a number", {0, 0}, {10, 0}, {5, 5}, NaN},
      {"side not a number", {0, 0}, {10, 0}, {NaN, 5}, 1},
      {"one point twice", {3, 3}, {3, 3}, {5, 5}, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Point o1{7, 7}, o2{7, 7};
    EXPECT_EQ(sextan::offset_line(t.p1, t.p2, t.d, t.side, o1, o2), EditStatus::INVALID);
    EXPECT_EQ(o1.x, 7);
    EXPECT_EQ(o2.y, 7);
  }
}

// With radius 5 and distance 2, an outside point gives 7 and an inside one 3. Shrinking by exactly
// 5 would leave a circle of radius 0 and already counts as TOO_LARGE. A point on the circle, such
// as (3, 4), names no side and is INVALID.
TEST(OffsetArc, GrowsOutsideShrinksInsideAndRefusesToVanish) {
  struct Case {
    Point side;
    double d;
    EditStatus status;
    double radius;
  };
  const Case cases[] = {
      {{10, 0}, 2, EditStatus::OK, 7},
      {{1, 1}, 2, EditStatus::OK, 3},
      {{0, 0}, 4.5, EditStatus::OK, 0.5},  // the centre is inside
      {{1, 1}, 5, EditStatus::TOO_LARGE, 0},
      {{1, 1}, 6, EditStatus::TOO_LARGE, 0},
      {{3, 4}, 1, EditStatus::INVALID, 0},  // on the circle
      {{10, 0}, 0, EditStatus::INVALID, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << t.side << " d " << t.d);
    double radius = -1;
    ASSERT_EQ(sextan::offset_arc({0, 0}, 5, t.d, t.side, radius), t.status);
    // The starting value of -1 has to survive each refusal.
    EXPECT_EQ(radius, t.status == EditStatus::OK ? t.radius : -1);
  }
}

using Points = std::vector<Point>;

::testing::AssertionResult near_all(const Points& actual, const Points& expected) {
  // Sizes are compared first because the loop indexes both lists by the length of one.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " points, not " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    if (auto r = near(actual[i], expected[i], 1e-12); !r) return r << " (point " << i << ")";
  return ::testing::AssertionSuccess();
}

// Corners are where neighbouring moved lines meet, so the output may differ in length from the
// input: a repeated point is dropped, as is a closing copy of the first, while a joint in a
// straight run stays. Where the line turns straight back the moved lines are parallel and never
// meet, so that corner gives two points, (10, 1) and (10, -1). In the triangle, 3x + 4y = 17
// crosses y = -1 at x = 7 and x = -1 at y = 5.
TEST(OffsetPolyline, MovesEverySegmentAndMeetsThemAtTheCorners) {
  const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* what;
    Points points;
    bool closed;
    double d;
    Point side;
    Points out;
  };
  const Case cases[] = {
      {"square outwards", square, true, 1, {-5, 5}, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"square inwards", square, true, 1, {5, 5}, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
      {"square given clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, 2, {5, 4},
       {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
      {"square closed by its first point again", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       true, 1, {5, 5}, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
      {"open corner", {{0, 0}, {10, 0}, {10, 10}}, false, 1, {5, 5}, {{0, 1}, {9, 1}, {9, 10}}},
      {"open corner, the other side", {{0, 0}, {10, 0}, {10, 10}}, false, 1, {5, -5},
       {{0, -1}, {11, -1}, {11, 10}}},
      {"a point repeated and a straight joint", {{0, 0}, {5, 0}, {5, 0}, {10, 0}}, false, 1, {1, 1},
       {{0, 1}, {5, 1}, {10, 1}}},
      {"beyond a corner", square, true, 1, {12, 11}, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"a turn straight back", {{0, 0}, {10, 0}, {5, 0}}, false, 1, {2, 1},
       {{0, 1}, {10, 1}, {10, -1}, {5, -1}}},
      // the long side 3x + 4y = 12 moves to 3x + 4y = 17
      {"a right triangle outwards", {{0, 0}, {4, 0}, {0, 3}}, true, 1, {-1, -1},
       {{-1, -1}, {7, -1}, {-1, 5}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Points out;
    ASSERT_EQ(sextan::offset_polyline(t.points, t.closed, t.d, t.side, out), EditStatus::OK);
    EXPECT_TRUE(near_all(out, t.out));
  }
}

}  // namespace

namespace {

// TOO_LARGE means that a valid request leaves a segment with no length; INVALID means that the
// input itself gives no answer. The square of width 10 fails at 5 already, not only beyond it.
TEST(OffsetPolyline, RefusesWhatItCannotOffset) {
  const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* what;
    Points points;
    bool closed;
    double d;
    Point side;
    EditStatus status;
  };
  const Case cases[] = {
      {"inwards by half the width", square, true, 5, {5, 5}, EditStatus::TOO_LARGE},
      {"inwards beyond it", square, true, 6, {5, 5}, EditStatus::TOO_LARGE},
      {"a short segment eaten", {{0, 10}, {0, 0}, {2, 0}, {2, 10}}, false, 1, {1, 5},
       EditStatus::TOO_LARGE},
      {"one point", {{1, 1}}, false, 1, {5, 5}, EditStatus::INVALID},
      {"one point repeated", {{1, 1}, {1, 1}}, false, 1, {5, 5}, EditStatus::INVALID},
      {"closed with two points", {{0, 0}, {10, 0}}, true, 1, {5, 5}, EditStatus::INVALID},
      {"side on the nearest segment", square, true, 1, {5, 0}, EditStatus::INVALID},
      {"zero distance", square, true, 0, {5, 5}, EditStatus::INVALID},
      {"a point not a number", {{0, 0}, {NaN, 0}, {10, 10}}, false, 1, {5, 5}, EditStatus::INVALID},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // One marker point goes in, so a size of 1 afterwards shows that a refusal neither cleared nor
    // filled the list.
    Points out{{7, 7}};
    EXPECT_EQ(sextan::offset_polyline(t.points, t.closed, t.d, t.side, out), t.status);
    EXPECT_EQ(out.size(), 1u);
  }
  // The same U shape that was refused at distance 1: its base of length 2 loses the distance at
  // both ends, leaving nothing at 1 but a length of 1 at 0.5.
  Points out;
  EXPECT_EQ(sextan::offset_polyline({{0, 10}, {0, 0}, {2, 0}, {2, 10}}, false, 0.5, {1, 5}, out),
            EditStatus::OK);
  EXPECT_TRUE(near_all(out, {{0.5, 10}, {0.5, 0.5}, {1.5, 0.5}, {1.5, 10}}));
}

// Beyond a sharp corner the point lies inside one side's line and outside the other's; the
// two sides together put it outside.
TEST(OffsetPolyline, APointBeyondASharpCornerIsOutside) {
  // The triangle lies above y = 0 and below y = x / 10. The point (-1, 0.5) is above both lines,
  // so judged by the bottom side alone it would count as inside.
  Points out;
  ASSERT_EQ(sextan::offset_polyline({{0, 0}, {10, 0}, {10, 1}}, true, 0.01, {-1, 0.5}, out),
            EditStatus::OK);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_LT(out[0].x, 0);
  EXPECT_TRUE(near(out[1], {10.01, -0.01}, 1e-12));
}

// Area by the cross products of neighbouring corners, the last wrapping round to the first. The
// absolute value makes it independent of the drawing direction, as the polygons below come in
// both.
double shoelace(const Points& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(twice) / 2;
}

// A convex polygon grown by d with mitred corners gains its perimeter times d and, at each
// corner that turns by phi, a kite of d² tan(phi / 2).
TEST(OffsetPolyline, GrowsAConvexPolygonByItsPerimeterAndItsCorners) {
  std::mt19937 rng(25);
  std::uniform_real_distribution<double> unit(0, 1);
  int checked = 0;
  // Rejected polygons do not count, so the loop goes on until 300 have really been tested.
  while (checked < 300) {
    const int n = 3 + int(unit(rng) * 6);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(unit(rng) * 2 * std::numbers::pi);
    // Points on a circle taken in order of angle form a convex polygon, which the area formula
    // needs. Reversing about half of them covers clockwise outlines as well.
    std::sort(angles.begin(), angles.end());
    if (unit(rng) < 0.5) std::reverse(angles.begin(), angles.end());
    const Point c{unit(rng) * 2000 - 1000, unit(rng) * 2000 - 1000};
    const double r = 1 + unit(rng) * 99, d = 0.1 + unit(rng) * 50;
    Points poly;
    for (double a : angles) poly.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    double perimeter = 0, kites = 0;
    bool blunt = true;
    for (int i = 0; i < n; ++i) {
      const Point a = poly[(i + n - 1) % n], b = poly[i], e = poly[(i + 1) % n];
      perimeter += dist(b, e);
      // The remainder folds the change of heading into half a turn either way: from 170 to -170
      // degrees the raw difference is -340, the actual turn 20.
      const double turn = std::abs(
          std::remainder(std::atan2(e.y - b.y, e.x - b.x) - std::atan2(b.y - a.y, b.x - a.x),
                         2 * std::numbers::pi));
      // tan(turn / 2) grows without bound as a turn nears 180 degrees, and a very short side has
      // an unreliable heading. Either would swamp the comparison with rounding, so such polygons
      // are left out.
      blunt = blunt && turn < radians(150) && dist(b, e) > 1e-3 * r;
      kites += std::tan(turn / 2);
    }
    if (!blunt) continue;
    ++checked;
    SCOPED_TRACE(::testing::Message() << "case " << checked);
    // Three radii from the centre is outside the circle that holds all the corners, so the offset
    // must grow the polygon.
    const double away = unit(rng) * 2 * std::numbers::pi;
    Points out;
    ASSERT_EQ(sextan::offset_polyline(
                  poly, true, d, {c.x + 3 * r * std::cos(away), c.y + 3 * r * std::sin(away)}, out),
              EditStatus::OK);
    // The loop below pairs each output side with the input side of the same index, which needs
    // equal counts.
    ASSERT_EQ(out.size(), poly.size());
    // For a square of side 10 grown by 1 this is 100 + 40 + 4 tan(45°) = 144, the area of a square
    // of side 12.
    const double area = shoelace(poly) + perimeter * d + d * d * kites;
    EXPECT_NEAR(shoelace(out), area, REL * area);
    for (int i = 0; i < n; ++i)  // every side lies d from the side it came from
      for (const Point p : {out[i], out[(i + 1) % n]})
        EXPECT_NEAR(figures::dist_to_line(p, poly[i], poly[(i + 1) % n]), d, REL * 1000);
  }
}

TEST(OffsetLine, LiesAtTheDistanceOnTheSideOfThePoint) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-1000, 1000), dist_of(0.001, 100);
  for (int i = 0; i < 500; ++i) {
    const Point p1{coord(rng), coord(rng)}, p2{coord(rng), coord(rng)},
        side{coord(rng), coord(rng)};
    const double d = dist_of(rng);
    SCOPED_TRACE(::testing::Message() << p1 << " -> " << p2 << " side " << side << " d " << d);
    Point o1, o2;
    ASSERT_EQ(sextan::offset_line(p1, p2, d, side, o1, o2), EditStatus::OK);
    // An end that is d from its original and also d from the line must lie straight across from
    // it; either check alone would allow a shift along the line.
    EXPECT_NEAR(dist(o1, p1), d, REL * 1000);
    EXPECT_NEAR(dist(o2, p2), d, REL * 1000);
    EXPECT_NEAR(figures::dist_to_line(o1, p1, p2), d, REL * 1000);
    EXPECT_NEAR(figures::dist_to_line(o2, p1, p2), d, REL * 1000);
    EXPECT_EQ(figures::side(o1, p1, p2), figures::side(side, p1, p2));
  }
}

using sextan::Rectangle;

// The point (x, y) of the rectangle's own frame, in the world.
Point placed(const Rectangle& r, double x, double y) {
  // Turned about the origin first and then moved to the centre. With centre (3, 4) and angle 90,
  // own point (0, 6) lands at (-3, 4).
  const double c = std::cos(radians(r.angle)), s = std::sin(radians(r.angle));
  return {r.centre.x + x * c - y * s, r.centre.y + x * s + y * c};
}

// Length and width change by twice the distance. A rounded corner changes its radius by the
// distance, stopping at 0: radius 1 moved in by 2 becomes sharp. A sharp corner stays sharp even
// when growing. The point (9.5, 4.5) is within the 20 x 10 box but about 3.54 from the corner's
// centre (7, 2), more than its radius 3, so it counts as outside.
TEST(OffsetRectangle, GrowsOutsideShrinksInsideAboutTheSameCentreAndAngle) {
  struct Case {
    const char* what;
    Rectangle r;
    double d;
    // Given in the untilted frame so that rows read alike at any angle; placed() turns it into the
    // world point passed to the call.
    Point own_side;  // in the rectangle's own frame
    EditStatus status;
    double length, width, radius;
  };
  const Case cases[] = {
      {"square, outside", {{0, 0}, 20, 10, 0, 0}, 2, {15, 0}, EditStatus::OK, 24, 14, 0},
      {"square, inside", {{0, 0}, 20, 10, 0, 0}, 2, {0, 0}, EditStatus::OK, 16, 6, 0},
      {"rounded, outside", {{0, 0}, 20, 10, 3, 0}, 2, {0, 8}, EditStatus::OK, 24, 14, 5},
      {"rounded, inside", {{0, 0}, 20, 10, 3, 0}, 2, {1, 1}, EditStatus::OK, 16, 6, 1},
      {"rounded, inside past the radius", {{0, 0}, 20, 10, 1, 0}, 2, {1, 1}, EditStatus::OK, 16, 6, 0},
      {"beyond a rounded corner", {{0, 0}, 20, 10, 3, 0}, 1, {9.5, 4.5}, EditStatus::OK, 22, 12, 4},
      {"turned 30, square, inside", {{10, -5}, 20, 10, 0, 30}, 1, {9, 4}, EditStatus::OK, 18, 8, 0},
      {"turned 30, rounded, outside", {{10, -5}, 20, 10, 2, 30}, 1, {11, 0}, EditStatus::OK, 22, 12, 3},
      {"turned 90, square, outside", {{3, 4}, 20, 10, 0, 90}, 0.5, {0, 6}, EditStatus::OK, 21, 11, 0},
      {"inside, nearly all", {{0, 0}, 20, 10, 0, 0}, 4.75, {1, 1}, EditStatus::OK, 10.5, 0.5, 0},
      {"inside, nothing left", {{0, 0}, 20, 10, 0, 0}, 5, {1, 1}, EditStatus::TOO_LARGE, 0, 0, 0},
      {"inside, more than all", {{10, -5}, 20, 10, 2, 30}, 6, {0, 0}, EditStatus::TOO_LARGE, 0, 0, 0},
      {"side on a side", {{0, 0}, 20, 10, 0, 0}, 1, {10, 2}, EditStatus::INVALID, 0, 0, 0},
      {"side on a rounded corner",
       {{0, 0}, 20, 10, 3, 30},
       1,
       {7 + 3 * std::cos(radians(40)), 2 + 3 * std::sin(radians(40))},
       EditStatus::INVALID,
       0,
       0,
       0},
      {"zero distance", {{0, 0}, 20, 10, 0, 0}, 0, {15, 0}, EditStatus::INVALID, 0, 0, 0},
      {"distance not a number", {{0, 0}, 20, 10, 0, 0}, NaN, {15, 0}, EditStatus::INVALID, 0, 0, 0},
      {"no length", {{0, 0}, 0, 10, 0, 0}, 1, {15, 0}, EditStatus::INVALID, 0, 0, 0},
      {"negative width", {{0, 0}, 20, -10, 0, 0}, 1, {15, 0}, EditStatus::INVALID, 0, 0, 0},
      {"negative radius", {{0, 0}, 20, 10, -1, 0}, 1, {15, 0}, EditStatus::INVALID, 0, 0, 0},
      {"angle not a number", {{0, 0}, 20, 10, 0, NaN}, 1, {15, 0}, EditStatus::INVALID, 0, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    const Rectangle untouched{{7, 7}, 7, 7, 7, 7};
    Rectangle out = untouched;
    // The status has to match before the branch below, which relies on the expected status to
    // decide what the output should hold.
    ASSERT_EQ(sextan::offset_rectangle(t.r, t.d, placed(t.r, t.own_side.x, t.own_side.y), out), t.status);
    if (t.status != EditStatus::OK) {
      EXPECT_EQ(out.length, untouched.length);
      continue;
    }
    // Compared exactly: the centre and angle are to be carried over, not recomputed.
    EXPECT_EQ(out.centre.x, t.r.centre.x);
    EXPECT_EQ(out.centre.y, t.r.centre.y);
    EXPECT_EQ(out.angle, t.r.angle);
    EXPECT_NEAR(out.length, t.length, 1e-12);
    EXPECT_NEAR(out.width, t.width, 1e-12);
    EXPECT_NEAR(out.corner_radius, t.radius, 1e-12);
  }
}

TEST(OffsetRectangle, EveryCornerLiesAtTheDistanceFromTheOriginal) {
  std::mt19937 rng(30);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 500; ++i) {
    Rectangle r{{unit(rng) * 2000 - 1000, unit(rng) * 2000 - 1000},
                1 + unit(rng) * 99,
                1 + unit(rng) * 99,
                0,
                unit(rng) * 720 - 360};
    // Odd cases are rounded and even ones sharp; with the next line, each run of four covers both
    // kinds outside and then both inside.
    if (i % 2) r.corner_radius = unit(rng) * std::fmin(r.length, r.width) / 2;
    const bool inside = i % 4 >= 2;
    // Inside, the distance stays under 0.49 of the shorter side plus 0.001. That side is at least
    // 1, so the limit of one half is never reached and OK can be demanded every time.
    const double d = (inside ? 0.49 * std::fmin(r.length, r.width) : 50) * unit(rng) + 1e-3;
    // Inside uses the centre itself. Outside, length plus width is more than half the diagonal, so
    // the point clears the rectangle in any direction.
    const double away = unit(rng) * 2 * std::numbers::pi, far = inside ? 0 : r.length + r.width;
    const Point side{r.centre.x + far * std::cos(away), r.centre.y + far * std::sin(away)};
    SCOPED_TRACE(::testing::Message() << "case " << i << " d " << d);
    Rectangle out;
    ASSERT_EQ(sextan::offset_rectangle(r, d, side, out), EditStatus::OK);
    for (const double sx : {-1.0, 1.0})
      for (const double sy : {-1.0, 1.0}) {
        // The corner's two sides, as the original's sides, extended, meet there.
        const Point corner = placed(r, sx * r.length / 2, sy * r.width / 2);
        // Each of these shares one side with the corner, so the two lines through the corner are
        // the original's sides, extended past any rounding.
        const Point along_x = placed(r, -sx * r.length / 2, sy * r.width / 2);
        const Point along_y = placed(r, sx * r.length / 2, -sy * r.width / 2);
        const Point moved = placed(out, sx * out.length / 2, sy * out.width / 2);
        EXPECT_NEAR(figures::dist_to_line(moved, corner, along_x), d, REL * 1000);
        EXPECT_NEAR(figures::dist_to_line(moved, corner, along_y), d, REL * 1000);
        // Distance to a line has no sign, so this is what tells growing from shrinking.
        EXPECT_EQ(dist(moved, r.centre) > dist(corner, r.centre), !inside);
        // Sharp results have no arc to measure, whether they began sharp or lost their radius on
        // the way in.
        if (out.corner_radius == 0) continue;
        // The middle of a rounded corner lies d from the original's corner arc.
        const double rc = r.corner_radius, ro = out.corner_radius, k = std::numbers::sqrt2 / 2;
        // Old and new arcs share this centre: growing by d adds d to both the half length and the
        // radius, and the difference stays the same.
        const Point arc_centre = placed(r, sx * (r.length / 2 - rc), sy * (r.width / 2 - rc));
        // The point of the new arc at 45 degrees, where cosine and sine both equal k.
        const Point middle = placed(out, sx * (out.length / 2 - ro + k * ro), sy * (out.width / 2 - ro + k * ro));
        EXPECT_NEAR(std::abs(dist(middle, arc_centre) - rc), d, REL * 1000);
      }
  }
}

}  // namespace

namespace {

// Doubles end near 1.8e308, so twice big overflows to infinity: the line would move to x = 3e308
// and the circle would grow to that radius. Such results are refused as INVALID, not TOO_LARGE.
TEST(Offsets, RefuseResultsBeyondTheRangeOfDoubles) {
  const double big = 1.5e308;
  Point o1, o2;
  // The side point is 1e300 to the right, because adding a small number to big would change
  // nothing and leave the point on the line.
  EXPECT_EQ(sextan::offset_line({big, 0}, {big, 1}, big, {big + 1e300, 0}, o1, o2),
            EditStatus::INVALID);
  double radius;
  EXPECT_EQ(sextan::offset_arc({0, 0}, big, big, {0, 1.7e308}, radius), EditStatus::INVALID);
  Points out;
  EXPECT_EQ(sextan::offset_polyline({{0, 0}, {big, 0}, {big, big}}, true, big, {0, big}, out),
            EditStatus::INVALID);
}

}  // namespace
