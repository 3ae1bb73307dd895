// Object snaps: the feature points of edges, where edges meet, and which point a cursor takes.
#include "qv/sextan_snap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "edge_checks.hpp"

namespace {

using namespace edge_checks;
using sextan::arc_edge;
using sextan::circle_edge;
using sextan::segment_edge;
using sextan::SnapKind;
using sextan::SnapPoint;
using Points = std::vector<Point>;

// The points of one kind, in the order given.
Points of_kind(const std::vector<SnapPoint>& found, SnapKind kind) {
  Points out;
  for (const SnapPoint& s : found)
    if (s.kind == kind) out.push_back(s.point);
  return out;
}

::testing::AssertionResult same_points(Points actual, Points expected, double tol) {
  // Comparing counts first keeps the indexing below in range, and it makes a point reported twice
  // a failure even when both copies are right.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " points, not " << expected.size();
  // Both lists are private copies put in the same order, by x and then y, so a test can list its
  // expected points in whatever order reads best.
  const auto order = [](const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::sort(actual.begin(), actual.end(), order);
  std::sort(expected.begin(), expected.end(), order);
  for (size_t i = 0; i < actual.size(); ++i)
    if (dist(actual[i], expected[i]) > tol)
      return ::testing::AssertionFailure() << actual[i] << " is not within " << tol << " of " << expected[i];
  return ::testing::AssertionSuccess();
}

// The last point for the tables below, from which feet and tangents are drawn. It is a named
// constant because the calls take its address, and a null pointer there means there is no last
// point.
const Point FROM{20, 0};

// The expected points are worked out by hand from the edge, the cursor and FROM. Only the
// nearest-point cases depend on the cursor, so the others leave it at the origin.
TEST(EdgeSnapPoints, AreTheFeaturesOfEachEdgeOfThatKind) {
  struct Case {
    const char* what;
    Edge e;
    SnapKind kind;
    Point cursor;
    Points expected;
  };
  // Arcs are given as centre, radius, start angle and signed sweep in degrees. The arc about (1,
  // 1) of radius 2 from 90 sweeping 180 starts at (1, 3), passes (-1, 1) at 180 and ends at (1,
  // -1) at 270. A sweep of -90 from 90 runs clockwise, so its middle lies at 45 degrees. Started
  // at 45 instead, the 180 sweep ends at 225 and holds only the quadrants at 90 and 180.
  const Case cases[] = {
      {"segment ends", segment_edge({1, 2}, {7, 10}), sextan::SNAP_ENDPOINT, {0, 0}, {{1, 2}, {7, 10}}},
      {"segment middle", segment_edge({1, 2}, {7, 10}), sextan::SNAP_MIDPOINT, {0, 0}, {{4, 6}}},
      {"segment nearest", segment_edge({0, 0}, {10, 0}), sextan::SNAP_NEAREST, {3, 4}, {{3, 0}}},
      {"segment nearest beyond its end", segment_edge({0, 0}, {10, 0}), sextan::SNAP_NEAREST, {13, 4}, {{10, 0}}},
      {"segment foot from the last point",
       segment_edge({10, -5}, {10, 5}),
       sextan::SNAP_PERPENDICULAR,
       {0, 0},
       {{10, 0}}},
      {"no foot beyond the segment", segment_edge({10, 1}, {10, 5}), sextan::SNAP_PERPENDICULAR, {0, 0}, {}},
      {"a segment has no centre", segment_edge({0, 0}, {10, 0}), sextan::SNAP_CENTRE, {0, 0}, {}},
      {"circle centre", circle_edge({3, 4}, 5), sextan::SNAP_CENTRE, {0, 0}, {{3, 4}}},
      {"circle quadrants", circle_edge({3, 4}, 5), sextan::SNAP_QUADRANT, {0, 0}, {{8, 4}, {3, 9}, {-2, 4}, {3, -1}}},
      {"a circle has no ends", circle_edge({3, 4}, 5), sextan::SNAP_ENDPOINT, {0, 0}, {}},
      {"circle nearest", circle_edge({0, 0}, 5), sextan::SNAP_NEAREST, {6, 8}, {{3, 4}}},
      {"circle feet: its diameter through the last point",
       circle_edge({0, 0}, 5),
       sextan::SNAP_PERPENDICULAR,
       {0, 0},
       {{5, 0}, {-5, 0}}},
      // From (20, 0) to a circle of radius 10 about the origin: contact at x = 100 / 20.
      {"circle tangent points",
       circle_edge({0, 0}, 10),
       sextan::SNAP_TANGENT,
       {0, 0},
       {{5, std::sqrt(75.0)}, {5, -std::sqrt(75.0)}}},
      {"no tangent from inside", circle_edge({15, 0}, 10), sextan::SNAP_TANGENT, {0, 0}, {}},
      {"arc ends, exactly at quarter turns",
       arc_edge({1, 1}, 2, 90, 180),
       sextan::SNAP_ENDPOINT,
       {0, 0},
       {{1, 3}, {1, -1}}},
      {"arc middle", arc_edge({1, 1}, 2, 90, 180), sextan::SNAP_MIDPOINT, {0, 0}, {{-1, 1}}},
      {"clockwise arc middle",
       arc_edge({0, 0}, 2, 90, -90),
       sextan::SNAP_MIDPOINT,
       {0, 0},
       {{std::sqrt(2.0), std::sqrt(2.0)}}},
      {"arc quadrants on it only", arc_edge({1, 1}, 2, 45, 180), sextan::SNAP_QUADRANT, {0, 0}, {{1, 3}, {-1, 1}}},
      {"arc centre", arc_edge({1, 1}, 2, 45, 180), sextan::SNAP_CENTRE, {0, 0}, {{1, 1}}},
      {"arc nearest off its sweep: the nearer end",
       arc_edge({0, 0}, 5, 0, 90),
       sextan::SNAP_NEAREST,
       {-8, 1},
       {{0, 5}}},
      {"arc foot on it only", arc_edge({0, 0}, 5, -45, 90), sextan::SNAP_PERPENDICULAR, {0, 0}, {{5, 0}}},
      {"arc tangent point on it only",
       arc_edge({0, 0}, 10, 0, 90),
       sextan::SNAP_TANGENT,
       {0, 0},
       {{5, std::sqrt(75.0)}}},
  };
  // For the cursor (-8, 1) the circle's own nearest point falls outside the quarter arc, so the
  // ends decide: (0, 5) is about 8.9 away and (5, 0) about 13.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asking for all kinds and filtering afterwards also checks that each point carries the right
    // kind. An empty expected list means no point of that kind, whatever else the edge offers.
    EXPECT_TRUE(same_points(of_kind(sextan::edge_snap_points(c.e, sextan::EVERY_SNAP, c.cursor, &FROM), c.kind),
                            c.expected, 1e-12));
  }
}

TEST(EdgeSnapPoints, GiveOnlyTheKindsAskedForAndNoFeetOrTangentsWithoutALastPoint) {
  const Edge circle = circle_edge({0, 0}, 10);
  const auto found = sextan::edge_snap_points(circle, sextan::snap_set_of(sextan::SNAP_CENTRE), {0, 0}, &FROM);
  // This has to stop the test on failure, because the next line reads the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, sextan::SNAP_CENTRE);
  // A null last point must leave out the kinds that are measured from it, while the call itself
  // stays valid.
  for (const SnapPoint& s : sextan::edge_snap_points(circle, sextan::EVERY_SNAP, {0, 0}, nullptr)) {
    EXPECT_NE(s.kind, sextan::SNAP_PERPENDICULAR);
    EXPECT_NE(s.kind, sextan::SNAP_TANGENT);
  }
  // A segment of no length gives no points at all, not even its coinciding ends.
  EXPECT_TRUE(sextan::edge_snap_points(segment_edge({1, 1}, {1, 1}), sextan::EVERY_SNAP, {0, 0}, &FROM).empty());
}

// A meeting has to lie within both edges, not just on the lines or circles that carry them. The
// segment from (0, 3) meets the circle's equation at x = -4 and x = 4, but only x = 4 is on the
// segment.
TEST(EdgeMeetings, ArePointsOnBothEdges) {
  struct Case {
    const char* what;
    Edge a, b;
    Points expected;
  };
  // Circles of radius 5 with centres 8 apart meet at x = 4, y = ±3. The arc from 90 to 270 is the
  // left side of the second circle and holds both points, while the arc from -90 to 90 holds
  // neither. The corner must stay fourth in this table, because the exact check after the loop
  // takes it as cases[3].
  const Case cases[] = {
      {"crossing segments", segment_edge({-5, 0}, {5, 0}), segment_edge({1, -5}, {1, 5}), {{1, 0}}},
      {"segments whose lines meet beyond one", segment_edge({-5, 0}, {5, 0}), segment_edge({7, -5}, {7, 5}), {}},
      {"parallel segments", segment_edge({0, 0}, {5, 0}), segment_edge({0, 1}, {5, 1}), {}},
      {"a corner: exactly the shared end",
       segment_edge({0.1, 0.7}, {3.3, 0.2}),
       segment_edge({3.3, 0.2}, {9.1, 4.3}),
       {{3.3, 0.2}}},
      {"segment across circle", segment_edge({-10, 3}, {10, 3}), circle_edge({0, 0}, 5), {{-4, 3}, {4, 3}}},
      {"segment into circle", segment_edge({0, 3}, {10, 3}), circle_edge({0, 0}, 5), {{4, 3}}},
      {"tangent segment", segment_edge({-10, 5}, {10, 5}), circle_edge({0, 0}, 5), {{0, 5}}},
      {"two circles", circle_edge({0, 0}, 5), circle_edge({8, 0}, 5), {{4, 3}, {4, -3}}},
      {"circle and arc", circle_edge({0, 0}, 5), arc_edge({8, 0}, 5, 90, 180), {{4, 3}, {4, -3}}},
      {"circle and the arc's other side", circle_edge({0, 0}, 5), arc_edge({8, 0}, 5, -90, 180), {}},
      {"concentric circles", circle_edge({0, 0}, 5), circle_edge({0, 0}, 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(same_points(sextan::edge_meetings(c.a, c.b), c.expected, 1e-12));
    // Swapping the edges must not change which points are found.
    EXPECT_TRUE(same_points(sextan::edge_meetings(c.b, c.a), c.expected, 1e-12));
  }
  // A corner's meeting is its end bit for bit, as stored.
  const Points corner = sextan::edge_meetings(cases[3].a, cases[3].b);
  ASSERT_EQ(corner.size(), 1u);
  // The comparison is exact on purpose: 3.3 and 0.2 have no exact binary form, so a meeting solved
  // from the two lines could differ in the last bits and still pass a tolerance of 1e-12.
  EXPECT_EQ(corner[0].x, 3.3);
  EXPECT_EQ(corner[0].y, 0.2);
}

TEST(FindSnap, TakesTheNearestFeatureWithinReachElseTheNearestPoint) {
  // A square corner at (10, 0) of two segments, a circle about (30, 0) of radius 5.
  const std::vector<Edge> edges = {segment_edge({0, 0}, {10, 0}), segment_edge({10, 0}, {10, 10}),
                                   circle_edge({30, 0}, 5)};
  // A point belonging to no edge, passed separately and expected back as an endpoint.
  const Points lone = {{50, 50}};
  struct Case {
    const char* what;
    Point cursor;
    sextan::SnapSet kinds;
    bool found;
    SnapPoint expected;
  };
  const auto only = [](SnapKind k) { return sextan::snap_set_of(k); };
  // The reach is 2 and includes its limit: from (3, 0) the middle (5, 0) is exactly 2 away and
  // still wins over the point under the cursor. From (2, 0.5) the end (0, 0) is about 2.06 away,
  // so no feature is in reach and the nearest point (2, 0) is taken.
  const Case cases[] = {
      {"an end at the corner, before the meeting there",
       {10.5, 0.3},
       sextan::EVERY_SNAP,
       true,
       {sextan::SNAP_ENDPOINT, {10, 0}}},
      {"the meeting when ends are not asked for",
       {10.5, 0.3},
       only(sextan::SNAP_INTERSECTION),
       true,
       {sextan::SNAP_INTERSECTION, {10, 0}}},
      {"a middle", {5.2, 0.4}, sextan::EVERY_SNAP, true, {sextan::SNAP_MIDPOINT, {5, 0}}},
      {"a feature beats a nearer nearest point", {3, 0}, sextan::EVERY_SNAP, true, {sextan::SNAP_MIDPOINT, {5, 0}}},
      {"the nearest point when no feature is in reach",
       {2, 0.5},
       sextan::EVERY_SNAP,
       true,
       {sextan::SNAP_NEAREST, {2, 0}}},
      {"the centre of a circle", {30.5, 0.5}, sextan::EVERY_SNAP, true, {sextan::SNAP_CENTRE, {30, 0}}},
      {"a quadrant", {30.5, 5.5}, sextan::EVERY_SNAP, true, {sextan::SNAP_QUADRANT, {30, 5}}},
      {"a lone point", {49, 51}, sextan::EVERY_SNAP, true, {sextan::SNAP_ENDPOINT, {50, 50}}},
      {"nothing in reach", {20, 20}, sextan::EVERY_SNAP, false, {}},
      {"no kind asked for", {10, 0}, 0, false, {}},
      {"nearest alone", {5.2, 0.4}, only(sextan::SNAP_NEAREST), true, {sextan::SNAP_NEAREST, {5.2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kind -1 is a marker: if nothing is found, it must still be there, which shows that the
    // result was not written.
    SnapPoint s{-1, {-7, -7}};
    ASSERT_EQ(sextan::find_snap(edges, lone, c.cursor, 2, c.kinds, nullptr, s), c.found);
    if (!c.found) {
      EXPECT_EQ(s.kind, -1);
      continue;
    }
    EXPECT_EQ(s.kind, c.expected.kind);
    EXPECT_TRUE(figures::near(s.point, c.expected.point, 1e-12));
  }
}

TEST(FindSnap, FindsFeetAndTangentPointsFromTheLastPoint) {
  // From (20, 0) the foot on the upright segment is (10, 0). The segment's middle (10, 2) is also
  // within reach of the first cursor, about 1.58 away against 0.71, so the foot wins by distance.
  const std::vector<Edge> edges = {segment_edge({10, -3}, {10, 7}), circle_edge({40, 0}, 10)};
  const Point last{20, 0};
  SnapPoint s;
  ASSERT_TRUE(sextan::find_snap(edges, {}, {10.5, 0.5}, 2, sextan::EVERY_SNAP, &last, s));
  EXPECT_EQ(s.kind, sextan::SNAP_PERPENDICULAR);
  EXPECT_TRUE(figures::near(s.point, {10, 0}, 1e-12));
  // From (20, 0), 20 from the centre: contact 5 towards it, sqrt(75) across.
  ASSERT_TRUE(sextan::find_snap(edges, {}, {35.5, 8}, 2, sextan::EVERY_SNAP, &last, s));
  // The circle's nearest point is marginally closer to this cursor than the contact, about 0.821
  // against 0.828, so this also needs features to come before nearest points.
  EXPECT_EQ(s.kind, sextan::SNAP_TANGENT);
  EXPECT_TRUE(figures::near(s.point, {35, std::sqrt(75.0)}, 1e-12));
}

TEST(FindSnap, TakesTheEndWhereTheFootFromItRoundsOntoIt) {
  // The foot from (40, 20) onto this segment is its own end, computed a rounding away.
  const std::vector<Edge> edges = {segment_edge({-50, -30}, {40, 20})};
  // The last point is the segment's own end, so the end and the foot are candidates at practically
  // the same place.
  const Point last{40, 20};
  SnapPoint s;
  ASSERT_TRUE(sextan::find_snap(edges, {}, {39.2, 20.3}, 2, sextan::EVERY_SNAP, &last, s));
  // Rounding may put the foot a hair nearer the cursor than the end. Choosing by bare distance
  // could then report a perpendicular, so near-equal distances have to fall to the endpoint.
  EXPECT_EQ(s.kind, sextan::SNAP_ENDPOINT);
  // Exact equality shows that the stored end is returned and not the computed foot.
  EXPECT_EQ(s.point.x, 40);
  EXPECT_EQ(s.point.y, 20);
}

// Random segments, circles and last points, checked against the angles of the figure: a foot
// where the way from the last point is square to the segment, and tangent points at
// acos(r / d) either side of the direction from the centre to the last point.
TEST(EdgeSnapPoints, FeetAndTangentPointsAgreeWithTheAnglesOfRandomFigures) {
  std::mt19937 random(26);
  std::uniform_real_distribution<double> coordinate(-100, 100), radius(0.5, 40);
  for (int round = 0; round < 500; ++round) {
    const Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    const Point from{coordinate(random), coordinate(random)};
    SCOPED_TRACE(::testing::Message() << "segment " << a << " " << b << " from " << from);
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The share of the way from a to b at which the foot lies, by projection. With a = (0, 0), b =
    // (10, 0) and from = (3, 4) it is 30 / 100 = 0.3, so the foot is (3, 0).
    const double t = ((from.x - a.x) * dx + (from.y - a.y) * dy) / (dx * dx + dy * dy);
    Points feet;
    // Outside 0 to 1 the foot would be on the line but off the segment, so none is expected.
    if (t >= 0 && t <= 1) feet.push_back({a.x + t * dx, a.y + t * dy});
    const auto found = sextan::edge_snap_points(segment_edge(a, b), sextan::EVERY_SNAP, a, &from);
    // The tolerance is wider than in the tables because both sides round on coordinates of up to
    // 100, each by its own formula.
    EXPECT_TRUE(same_points(of_kind(found, sextan::SNAP_PERPENDICULAR), feet, 1e-9));

    const Point c{coordinate(random), coordinate(random)};
    const double r = radius(random);
    const double d = dist(from, c);
    const double towards = std::atan2(from.y - c.y, from.x - c.x);
    Points tangents;
    if (d > r) {
      // The radius meets the tangent at a right angle, so the angle at the centre has cosine r /
      // d. For r = 10 and d = 20 it is 60 degrees, which puts the contact 5 along and sqrt(75)
      // across, as in the table above.
      const double turn = std::acos(r / d);
      for (double angle : {towards + turn, towards - turn})
        tangents.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    const auto on_circle = sextan::edge_snap_points(circle_edge(c, r), sextan::EVERY_SNAP, c, &from);
    EXPECT_TRUE(same_points(of_kind(on_circle, sextan::SNAP_TANGENT), tangents, 1e-9));
    // Feet are expected at both ends of the diameter whether the last point is inside or outside
    // the circle, unlike the tangents.
    EXPECT_TRUE(same_points(of_kind(on_circle, sextan::SNAP_PERPENDICULAR),
                            {{c.x + r * std::cos(towards), c.y + r * std::sin(towards)},
                             {c.x - r * std::cos(towards), c.y - r * std::sin(towards)}},
                            1e-9));
  }
}

}  // namespace
