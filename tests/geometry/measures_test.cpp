// Directions, angles, lengths and areas: hand cases, and random figures measured here another
// way (Heron's formula over a fan of triangles, the law of cosines, traced outlines).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using figures::dist;
using sextan::Point;
using std::numbers::pi;

// In the tables below, the expected value where a measure has no answer.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// NaN compares unequal even to itself, so a tolerance check could never accept it. An expected NaN
// is tested by kind; an expected number still fails if NaN comes back.
void expect_same(double actual, double expected, double tolerance) {
  if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << actual;
  else EXPECT_NEAR(actual, expected, tolerance);
}

// Results stay below 360, and two coincident points give 0 rather than NaN.
TEST(DirectionOf, RunsCounterClockwiseFromTheXAxisInOneTurn) {
  struct Case {
    Point to;
    double degrees;
  };
  const Case cases[] = {{{80, 0}, 0},    {{0, 5}, 90},     {{-3, 3}, 135}, {{-2, 0}, 180},
                        {{-3, -3}, 225}, {{0, -0.5}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.to);
    EXPECT_NEAR(sextan::direction_of({0, 0}, t.to), t.degrees, 1e-12);
    // The same directions from an origin millions of units away. Doubles there are about 1e-9
    // apart, so adding the offset already shifts the short vectors slightly, which is why the
    // tolerance is wider than above.
    EXPECT_NEAR(sextan::direction_of({512345.67, 5412345.89}, {512345.67 + t.to.x, 5412345.89 + t.to.y}), t.degrees,
                1e-6);
  }
}

// The angle at a vertex lies between two rays and reaches 180; the angle between lines stops at
// 90. Arms towards (1, 0) and (-1, sqrt(3)) thus give 120 and 60, opposite arms 180 and 0. An arm
// of no length has no direction, so both measures give NaN.
TEST(Angles, AtAVertexAndBetweenLinesByHand) {
  struct Case {
    Point vertex, p, q;
    double at_vertex, between_lines;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {0, 10}, 90, 90},
      {{1, 1}, {2, 2}, {2, 1}, 45, 45},
      {{0, 0}, {-1, 0}, {1, 0}, 180, 0},
      {{0, 0}, {3, 0}, {1, 0}, 0, 0},
      {{0, 0}, {1, 0}, {-1, std::sqrt(3.0)}, 120, 60},
      {{0, 0}, {0, 0}, {1, 0}, NaN, NaN},
      {{0, 0}, {1, 0}, {0, 0}, NaN, NaN},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.vertex << " " << t.p << " " << t.q);
    expect_same(sextan::angle_at_vertex(t.vertex, t.p, t.q), t.at_vertex, 1e-12);
    expect_same(sextan::angle_between_lines(t.vertex, t.p, t.vertex, t.q), t.between_lines, 1e-12);
    // A line is the same line whichever way it was drawn.
    expect_same(sextan::angle_between_lines(t.p, t.vertex, t.vertex, t.q), t.between_lines, 1e-12);
  }
}

TEST(Angles, OfRandomTrianglesAgreeWithTheLawOfCosinesAndSumTo180) {
  // The fixed seed repeats the same triangles on each run, so a failure can be reproduced.
  std::mt19937 rng(26);
  std::uniform_real_distribution<double> coord(-1000, 1000);
  for (int i = 0; i < 500; ++i) {
    const Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
    const double ab = dist(a, b), bc = dist(b, c), ca = dist(c, a);
    const double cosine = (ab * ab + ca * ca - bc * bc) / (2 * ab * ca);
    if (std::fabs(cosine) > 0.99) continue;  // acos itself is ill-conditioned there
    SCOPED_TRACE(::testing::Message() << a << " " << b << " " << c);
    const double at_a = sextan::angle_at_vertex(a, b, c);
    EXPECT_NEAR(at_a, std::acos(cosine) * 180 / pi, 1e-8);
    EXPECT_NEAR(at_a + sextan::angle_at_vertex(b, c, a) + sextan::angle_at_vertex(c, a, b), 180, 1e-9);
    // Of the two angles at which lines cross, the smaller is expected: 130 at the vertex becomes
    // 50.
    EXPECT_NEAR(sextan::angle_between_lines(a, b, a, c), std::min(at_a, 180 - at_a), 1e-9);
  }
}

// Drawing direction does not change the sign, but the loops of one outline are summed with their
// signs before that: the figure of eight has two triangles of area 1 that cancel to 0. Fewer than
// three points enclose nothing and give 0.
TEST(PolygonArea, ByHand) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    double area;
  };
  const Case cases[] = {
      {"unit square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"unit square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"3-4-5 triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
      {"L of three unit squares", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
      {"figure of eight, loops turning opposite ways", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0},
      {"two points", {{0, 0}, {5, 5}}, 0},
      {"none", {}, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    EXPECT_DOUBLE_EQ(sextan::polygon_area(t.points), t.area);
  }
}

// A millimetre square of a site plan in metres, hundreds of kilometres from the origin.
TEST(PolygonArea, KeepsTheDigitsOfASmallFigureFarFromTheOrigin) {
  // Products of these raw coordinates are near 2.8e12, where doubles are about 0.0005 apart, far
  // coarser than the area of 1e-6. The tolerance of 1e-20 is met only if the area is formed from
  // small differences between the points.
  const double x = 512345.67, y = 5412345.89;
  const std::vector<Point> square{{x, y}, {x + 0.001, y}, {x + 0.001, y + 0.001}, {x, y + 0.001}};
  // The sides as the doubles hold them (the subtractions are exact).
  const double across = (x + 0.001) - x, up = (y + 0.001) - y;
  EXPECT_NEAR(sextan::polygon_area(square), across * up, 1e-20);
  EXPECT_NEAR(sextan::polyline_length(square, true), 2 * (across + up), 1e-15);
}

// Star-shaped polygons about a centre: a fan of triangles from it, each by Heron's formula.
TEST(PolygonArea, OfRandomStarShapedPolygonsIsTheSumOfTheirFan) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 200; ++i) {
    const Point centre{unit(rng) * 2000 - 1000, unit(rng) * 2000 - 1000};
    const int n = 3 + static_cast<int>(unit(rng) * 20);
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
      // Each vertex stays in the middle 60% of its own slice of the turn, so the vertices keep
      // their angular order and neighbours never share a direction.
      const double angle = 2 * pi * (k + 0.2 + 0.6 * unit(rng)) / n, radius = 1 + 100 * unit(rng);
      points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    double fan = 0, outline = 0;
    for (int k = 0; k < n; ++k) {
      const Point &p = points[k], &q = points[(k + 1) % n];
      const double a = dist(centre, p), b = dist(p, q), c = dist(q, centre), s = (a + b + c) / 2;
      // Rounding can push the product for a very thin triangle just below zero, and its square
      // root would turn the whole sum into NaN.
      fan += std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
      outline += b;
    }
    SCOPED_TRACE(i);
    EXPECT_NEAR(sextan::polygon_area(points), fan, 1e-9 * fan);
    EXPECT_NEAR(sextan::polyline_length(points, true), outline, 1e-9 * outline);
    // Left open, the outline lacks only the side from the last point back to the first.
    EXPECT_NEAR(sextan::polyline_length(points, false), outline - dist(points.back(), points.front()), 1e-9 * outline);
  }
}

// The outline traced in many short chords: its length and (by the trapezoids under each chord)
// its area come near the exact ones as the chords shorten.
struct Traced {
  double length = 0;
  double area = 0;
  // Means nothing until started is set.
  Point last{};
  bool started = false;
  // The first point only sets the start. Each later one adds a chord and the signed trapezoid
  // between it and the x axis: from (1, 0) to (0, 1) that is -1 * 1 / 2 = -0.5. Counter-clockwise
  // outlines therefore total negative, and the tests negate the area.
  void to(const Point& p) {
    if (started) {
      length += dist(last, p);
      area += (p.x - last.x) * (p.y + last.y) / 2;
    }
    last = p;
    started = true;
  }
  // Angles are in degrees and a positive sweep runs counter-clockwise. Both ends are visited, so a
  // second arc on the same outline is joined to the first by a straight chord.
  void arc(const Point& c, double r, double from, double sweep, int chords = 20000) {
    for (int k = 0; k <= chords; ++k) {
      const double a = (from + sweep * k / chords) * pi / 180;
      to({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
  }
};

// Radius 10 over 90 degrees is 5 pi whichever way it sweeps. A sweep of 720 counts as a single
// turn, 2 pi for radius 1, not two.
TEST(EdgeLength, OfSegmentsCirclesAndArcsAndTheAreaOfACircle) {
  struct Case {
    sextan::Edge edge;
    double length;
  };
  const Case cases[] = {
      {sextan::segment_edge({0, 0}, {3, 4}), 5},      {sextan::circle_edge({7, 7}, 2), 4 * pi},
      {sextan::arc_edge({0, 0}, 10, 30, 90), 5 * pi}, {sextan::arc_edge({0, 0}, 10, 30, -90), 5 * pi},
      {sextan::arc_edge({0, 0}, 1, 0, 720), 2 * pi},
  };
  for (const Case& t : cases) EXPECT_NEAR(sextan::edge_length(t.edge), t.length, 1e-12);

  Traced circle;
  circle.arc({3, -4}, 7, 0, 360);
  EXPECT_NEAR(sextan::circle_area(7), -circle.area, 1e-5);

  Traced arc;
  arc.arc({-40, 25}, 13, 200, 137);
  EXPECT_NEAR(sextan::edge_length(sextan::arc_edge({-40, 25}, 13, 200, 137)), arc.length, 1e-6);
}

// Rounding by r removes (4 - pi) r² of area and replaces 8r of straight outline by 2 pi r. Radius
// 3 is exactly half the width of 6 and still allowed; at 3.5 both measures are NaN. Centre and
// angle have no effect.
TEST(Rectangle, AreaAndPerimeterByHandAndRefusedWhereTheOutlineCrossesItself) {
  struct Case {
    sextan::Rectangle r;
    double area, perimeter;
  };
  const Case cases[] = {
      {{{0, 0}, 10, 6, 0, 0}, 60, 32},
      {{{5, -5}, 10, 6, 0, 33}, 60, 32},
      {{{0, 0}, 10, 6, 1, 0}, 60 - (4 - pi), 32 - 8 + 2 * pi},
      {{{0, 0}, 10, 6, 3, 0}, 60 - 9 * (4 - pi), 32 - 24 + 6 * pi},
      {{{0, 0}, 10, 6, 3.5, 0}, NaN, NaN},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.r.length << " x " << t.r.width << " r " << t.r.corner_radius);
    expect_same(sextan::rectangle_area(t.r), t.area, 1e-12);
    expect_same(sextan::rectangle_perimeter(t.r), t.perimeter, 1e-12);
  }
}

TEST(Rectangle, OfRandomRoundedOnesAgreesWithTheirTracedOutline) {
  std::mt19937 rng(32);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 50; ++i) {
    const double length = 1 + 100 * unit(rng), width = 1 + 100 * unit(rng);
    // At most half the shorter side, which keeps the arc centres at hx and hy from crossing over.
    const double rc = unit(rng) * std::min(length, width) / 2;
    const double hx = length / 2 - rc, hy = width / 2 - rc;
    Traced outline;
    // The corners go counter-clockwise from the right, and the jump from the end of each arc to
    // the start of the next draws the straight side between them. The last call to the starting
    // point adds the right-hand side, without which the outline would stay open.
    outline.arc({hx, hy}, rc, 0, 90, 2000);
    outline.arc({-hx, hy}, rc, 90, 90, 2000);
    outline.arc({-hx, -hy}, rc, 180, 90, 2000);
    outline.arc({hx, -hy}, rc, 270, 90, 2000);
    outline.to({hx + rc, hy});
    SCOPED_TRACE(::testing::Message() << length << " x " << width << " r " << rc);
    const sextan::Rectangle r{{0, 0}, length, width, rc, 0};
    EXPECT_NEAR(sextan::rectangle_area(r), -outline.area, 1e-6 * length * width);
    EXPECT_NEAR(sextan::rectangle_perimeter(r), outline.length, 1e-6 * (length + width));
  }
}

}  // namespace
