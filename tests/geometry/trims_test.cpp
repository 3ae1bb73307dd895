// Trim, extend and break: where other edges cross an edge, and what of it stays.
#include <gtest/gtest.h>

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
using Edges = std::vector<Edge>;

const double PI = std::numbers::pi;
// It starts at the origin and runs along x, so a distance along it is simply the x coordinate.
const Edge X_SEGMENT = segment_edge({0, 0}, {10, 0});
// Distances along a circle run counter-clockwise from its rightmost point, here (5, 0), and one
// turn is 10 * PI long.
const Edge CIRCLE_5 = circle_edge({0, 0}, 5);
// Both reach beyond the circle of radius 5, so each cuts it twice, at opposite points.
const Edge X_AXIS = segment_edge({-10, 0}, {10, 0}), Y_AXIS = segment_edge({0, -10}, {0, 10});
// 36.87 degrees: where a circle of radius 5 about the origin meets y = 3 or x = 4.
const double A34 = std::atan2(3, 4) * 180 / PI;

// The edge itself is carried on past its ends, to its whole line or circle, while the others count
// only where they really are. That is why 15 and -4 are expected on a segment of length 10.
// Extending relies on such crossings, and trimming has to leave them out.
TEST(EdgeCrossings, AreTheDistancesAlongTheEdgeToWhereTheOthersMeetIt) {
  struct Case {
    const char* what;
    Edge e;
    Edges others;
    std::vector<double> expected;
  };
  // On curves the distance is radius times angle, in the direction of the sweep. The arc from 90
  // to 270 meets the x axis at 180 degrees, 5 * PI / 2 along, and at 360, 5 * 3 * PI / 2 along,
  // which is past its own length of 5 * PI. The clockwise arc reaches 0 degrees first and gets the
  // same two figures. Overlapping edges, a concentric circle and the edge itself give no
  // crossings.
  const Case cases[] = {
      {"a circle across a segment", X_SEGMENT, {circle_edge({5, 0}, 2)}, {3, 7}},
      {"a segment beyond the end", X_SEGMENT, {segment_edge({15, -1}, {15, 1})}, {15}},
      {"a segment before the start", X_SEGMENT, {segment_edge({-4, -1}, {-4, 1})}, {-4}},
      {"a segment short of the line", X_SEGMENT, {segment_edge({5, 1}, {5, 2})}, {}},
      {"an overlapping segment", X_SEGMENT, {segment_edge({2, 0}, {20, 0})}, {}},
      {"a tangent circle", X_SEGMENT, {circle_edge({5, 2}, 2)}, {5}},
      {"an arc, only where it is", X_SEGMENT, {arc_edge({5, 0}, 2, 90, 180)}, {3}},
      {"two others at one point", X_SEGMENT,
       {segment_edge({6, -1}, {6, 1}), segment_edge({5, -1}, {7, 1})}, {6}},
      {"a reversed segment runs from its own start", segment_edge({10, 0}, {0, 0}),
       {circle_edge({3, 0}, 1)}, {6, 8}},
      {"the x axis across a circle", CIRCLE_5, {X_AXIS}, {0, 5 * PI}},
      {"along an arc from its start", arc_edge({0, 0}, 5, 90, 180), {X_AXIS}, {2.5 * PI, 7.5 * PI}},
      {"along a clockwise arc", arc_edge({0, 0}, 5, 90, -90), {X_AXIS}, {2.5 * PI, 7.5 * PI}},
      {"a circle across a circle", CIRCLE_5, {circle_edge({0, 8}, 5)},
       {5 * std::atan2(4, 3), 5 * (PI - std::atan2(4, 3))}},
      {"a concentric circle", CIRCLE_5, {circle_edge({0, 0}, 3)}, {}},
      {"itself", CIRCLE_5, {CIRCLE_5}, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    const std::vector<double> found = sextan::edge_crossings(t.e, t.others);
    // The loop below indexes both lists, so a wrong count has to end the test here.
    ASSERT_EQ(found.size(), t.expected.size());
    // Comparing place by place requires the distances in ascending order, with crossings at one
    // point merged into one.
    for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], t.expected[i], 1e-12);
  }
}

TEST(EdgePoint, RunsAlongTheEdgeFromItsStart) {
  EXPECT_TRUE(figures::near(sextan::edge_point(X_SEGMENT, 3), {3, 0}, 1e-12));
  // A negative distance runs back before the start instead of stopping there.
  EXPECT_TRUE(figures::near(sextan::edge_point(X_SEGMENT, -2), {-2, 0}, 1e-12));
  EXPECT_TRUE(figures::near(sextan::edge_point(CIRCLE_5, 2.5 * PI), {0, 5}, 1e-12));
  // PI along a radius of 2 is a quarter turn, and the sweep is clockwise, so the point moves from
  // 90 degrees to 0, at (3, 1).
  EXPECT_TRUE(figures::near(sextan::edge_point(arc_edge({1, 1}, 2, 90, -90), PI), {3, 1}, 1e-12));
  // A segment of no length has no direction to follow, and the answer is NaN, which callers have
  // to expect.
  EXPECT_TRUE(std::isnan(sextan::edge_point(segment_edge({2, 2}, {2, 2}), 1).x));
  EXPECT_TRUE(sextan::edge_crossings(circle_edge({0, 0}, -1), {X_SEGMENT}).empty());
}

// The pick is taken to its place along the edge, and the piece between the nearest cuts on either
// side goes. An end of an open edge serves as a bound where there is no cut on that side.
TEST(TrimEdge, RemovesThePieceAroundThePickBetweenTheCuts) {
  const Edge vertical = segment_edge({5, -5}, {5, 5});
  const Edge x3 = segment_edge({3, -1}, {3, 1}), x7 = segment_edge({7, -1}, {7, 1});
  struct Case {
    const char* what;
    Edge e;
    Edges cutters;
    Point pick;
    Edges kept;
  };
  // The cutters at 7 and 3 are given out of order on purpose. A pick past the end counts as on the
  // last piece, so (12, 1) removes 7 to 10. On a circle the pieces run through the start: (4, -1)
  // is at about 346 degrees, between the cuts at 270 and 360, and the arc from 0 to 270 stays.
  // What is left of an arc keeps its direction, so a clockwise one still has a negative sweep.
  const Case cases[] = {
      {"crossing lines, the far end picked", X_SEGMENT, {vertical}, {8, 0},
       {segment_edge({0, 0}, {5, 0})}},
      {"crossing lines, the near end picked", X_SEGMENT, {vertical}, {2, 0.5},
       {segment_edge({5, 0}, {10, 0})}},
      {"the middle between two cuts", X_SEGMENT, {x7, x3}, {5, 0},
       {segment_edge({0, 0}, {3, 0}), segment_edge({7, 0}, {10, 0})}},
      {"a pick beyond the end", X_SEGMENT, {x3, x7}, {12, 1}, {segment_edge({0, 0}, {7, 0})}},
      {"a circle's top half", CIRCLE_5, {X_AXIS}, {0, 5}, {arc_edge({0, 0}, 5, 180, 180)}},
      {"a circle's bottom half", CIRCLE_5, {X_AXIS}, {1, -4}, {arc_edge({0, 0}, 5, 0, 180)}},
      {"a circle's quarter across the start", CIRCLE_5, {X_AXIS, Y_AXIS}, {4, -1},
       {arc_edge({0, 0}, 5, 0, 270)}},
      {"an arc's piece to its start", arc_edge({0, 0}, 5, 0, 180), {Y_AXIS}, {4, 3},
       {arc_edge({0, 0}, 5, 90, 90)}},
      {"a clockwise arc's piece to its end", arc_edge({0, 0}, 5, 180, -180), {Y_AXIS}, {4, 3},
       {arc_edge({0, 0}, 5, 180, -90)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Edges kept;
    ASSERT_EQ(sextan::trim_edge(t.e, t.cutters, t.pick, kept), EditStatus::OK);
    EXPECT_TRUE(same_edges(kept, t.kept, 1e-12));
  }
}

TEST(TrimEdge, SaysThereIsNothingToTrimWhereNoCutBoundsThePiece) {
  struct Case {
    const char* what;
    Edge e;
    Edges cutters;
  };
  // A cut at the very end removes nothing, so it does not count. The line y = 5 only touches the
  // circle, and one cut cannot bound a piece of a closed curve. The last cutter meets the arc's
  // circle at (-4, -3), outside its sweep.
  const Case cases[] = {
      {"no cutter", X_SEGMENT, {}},
      {"a cutter short of it", X_SEGMENT, {segment_edge({5, 1}, {5, 5})}},
      {"a cutter at its end", X_SEGMENT, {segment_edge({10, -1}, {10, 1})}},
      {"a cutter beyond its end", X_SEGMENT, {segment_edge({12, -1}, {12, 1})}},
      {"a circle cut once", CIRCLE_5, {segment_edge({-10, 5}, {10, 5})}},
      {"an arc cut where it is not", arc_edge({0, 0}, 5, 0, 90), {segment_edge({-9, -3}, {0, -3})}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // One edge is put in beforehand so that a refusal which emptied or added to the list would
    // show.
    Edges kept{X_SEGMENT};
    EXPECT_EQ(sextan::trim_edge(t.e, t.cutters, {5, 0.1}, kept), EditStatus::NOTHING_THERE);
    EXPECT_EQ(kept.size(), 1u);
  }
}

TEST(ExtendEdge, CarriesTheNearerEndToTheFirstBoundaryItMeets) {
  const Edge ring = circle_edge({10, 0}, 2), short_x = segment_edge({0, 0}, {5, 0});
  // Both boundaries below meet the circle of radius 5 at a 3-4-5 point: this one at (4, -3), which
  // is the angle -A34, and the segment at y = 3 at (-4, 3), which is 180 - A34.
  const Edge quarter = arc_edge({0, 0}, 5, 0, 90), low_right = segment_edge({0, -3}, {10, -3});
  struct Case {
    const char* what;
    Edge e;
    Edges boundaries;
    Point pick;
    Edge out;
  };
  // The pick only chooses which end moves; the other must stay put. When the quarter's start goes
  // back to -A34, its sweep has to grow to 90 + A34 so that it still ends at 90 degrees. The ring
  // crosses the x axis at 8 and 12, and the end stops at 8, the first one met.
  const Case cases[] = {
      {"to a circle", short_x, {ring}, {4, 0}, segment_edge({0, 0}, {8, 0})},
      {"to the nearer of two", short_x, {segment_edge({20, -1}, {20, 1}), ring}, {4, 0},
       segment_edge({0, 0}, {8, 0})},
      {"the start backwards", short_x, {segment_edge({-3, -1}, {-3, 1}), ring}, {1, 0},
       segment_edge({-3, 0}, {5, 0})},
      {"an arc's end round its circle", quarter, {segment_edge({-10, 3}, {0, 3})}, {0, 5},
       arc_edge({0, 0}, 5, 0, 180 - A34)},
      {"an arc's start back round its circle", quarter, {low_right}, {5, 0},
       arc_edge({0, 0}, 5, -A34, 90 + A34)},
      {"a clockwise arc's end", arc_edge({0, 0}, 5, 90, -90), {low_right}, {5, 0},
       arc_edge({0, 0}, 5, 90, -90 - A34)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Edge out;
    ASSERT_EQ(sextan::extend_edge(t.e, t.boundaries, t.pick, out), EditStatus::OK);
    EXPECT_TRUE(same_edge(out, t.out, 1e-12));
  }
}

TEST(ExtendEdge, RefusesWhereNoBoundaryLiesBeyondTheEnd) {
  // Set beforehand so that the last check can show that none of the refusals wrote to it.
  Edge out = X_SEGMENT;
  // The pick at (1, 0) chooses the start, and the ring lies beyond the other end. The call does
  // not switch to the end that could have been extended.
  EXPECT_EQ(
      sextan::extend_edge(segment_edge({0, 0}, {5, 0}), {circle_edge({10, 0}, 2)}, {1, 0}, out),
      EditStatus::NOTHING_THERE);
  EXPECT_EQ(sextan::extend_edge(segment_edge({0, 0}, {5, 0}), {segment_edge({3, -1}, {3, 1})},
                                {4, 0}, out),
            EditStatus::NOTHING_THERE);  // it only crosses the segment itself
  // A circle has no end to move, so it is refused as invalid rather than as having nothing to
  // reach.
  EXPECT_EQ(sextan::extend_edge(CIRCLE_5, {X_SEGMENT}, {5, 0}, out), EditStatus::INVALID);
  EXPECT_TRUE(same_edge(out, X_SEGMENT, 0));
}

TEST(BreakEdge, RemovesThePartBetweenThePoints) {
  struct Case {
    const char* what;
    Edge e;
    Point p1, p2;
    Edges left;
  };
  // On an open edge the order of the points does not matter: both are taken to the edge, and a
  // point beyond an end counts as that end. Breaking at one inner point splits the edge in two,
  // and removing all of it is OK with an empty list. On a circle the order decides: 0 to 90
  // degrees removed leaves 90 sweeping 270, and the reverse leaves 0 sweeping 90.
  const Case cases[] = {
      {"a segment's middle", X_SEGMENT, {7, 0}, {3, 1},
       {segment_edge({0, 0}, {3, 0}), segment_edge({7, 0}, {10, 0})}},
      {"from beyond its start", X_SEGMENT, {-5, 0}, {4, 0}, {segment_edge({4, 0}, {10, 0})}},
      {"at one point: split", X_SEGMENT, {4, 0}, {4, 0},
       {segment_edge({0, 0}, {4, 0}), segment_edge({4, 0}, {10, 0})}},
      {"all of it", X_SEGMENT, {-1, 0}, {11, 0}, {}},
      {"a circle: counter-clockwise from the first point", CIRCLE_5, {5, 0}, {0, 5},
       {arc_edge({0, 0}, 5, 90, 270)}},
      {"a circle the other way", CIRCLE_5, {0, 5}, {5, 0}, {arc_edge({0, 0}, 5, 0, 90)}},
      {"a circle, points off it", CIRCLE_5, {-1, 0}, {0, -9}, {arc_edge({0, 0}, 5, 270, 270)}},
      {"an arc's middle", arc_edge({0, 0}, 5, 0, 180), {0, 5}, {-4, 3},
       {arc_edge({0, 0}, 5, 0, 90), arc_edge({0, 0}, 5, 180 - A34, A34)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // Three edges are more than a break ever leaves in this table, so the comparison fails unless
    // the old contents are replaced.
    Edges left{X_SEGMENT, X_SEGMENT, X_SEGMENT};
    ASSERT_EQ(sextan::break_edge(t.e, t.p1, t.p2, left), EditStatus::OK);
    EXPECT_TRUE(same_edges(left, t.left, 1e-12));
  }
  Edges left;
  EXPECT_EQ(sextan::break_edge(CIRCLE_5, {5, 0}, {6, 0}, left), EditStatus::INVALID);  // one point
  // Both points fall on the start, so there is nothing between them to remove, and an end is no
  // place to split.
  EXPECT_EQ(sextan::break_edge(X_SEGMENT, {-5, 0}, {-1, 0}, left), EditStatus::NOTHING_THERE);
  EXPECT_EQ(sextan::break_edge(segment_edge({1, 1}, {1, 1}), {0, 0}, {2, 2}, left),
            EditStatus::INVALID);
}

}  // namespace

namespace {

// Where a cutter crosses the segment a -> b, as shares of its length, solved on their own.
std::vector<double> shares_where_crossed(Point a, Point b, const Edge& cutter) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (cutter.kind == sextan::EDGE_SEGMENT) {
    const double ex = cutter.b.x - cutter.a.x, ey = cutter.b.y - cutter.a.y;
    const double den = dx * ey - dy * ex, fx = cutter.a.x - a.x, fy = cutter.a.y - a.y;
    // Solves a + t * d = cutter.a + s * e by cross products. For a segment from (0, 0) to (10, 0)
    // and a cutter from (5, -5) to (5, 5), den is 100 and t and s are both 50 / 100 = 0.5.
    const double t = (fx * ey - fy * ex) / den, s = (fx * dy - fy * dx) / den;
    // Only the cutter's own share is limited to 0 to 1. The share t is returned even outside that
    // range, because the extend test needs crossings beyond the ends.
    return s >= 0 && s <= 1 ? std::vector<double>{t} : std::vector<double>{};
  }
  // |a + t·(b - a) - centre|² = radius²
  const double fx = a.x - cutter.centre.x, fy = a.y - cutter.centre.y;
  // The coefficients of a quadratic in t. For a segment from (0, 0) to (10, 0) and a circle about
  // (5, 0) of radius 2 they are 100, -100 and 21, which gives the shares 0.3 and 0.7. The ends
  // must differ, or qa would be zero and the roots meaningless.
  const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy),
               qc = fx * fx + fy * fy - cutter.radius * cutter.radius;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return {};
  return {(-qb - std::sqrt(disc)) / (2 * qa), (-qb + std::sqrt(disc)) / (2 * qa)};
}

// The share is not limited to 0 to 1, so the extend test can also use it for points past either
// end.
Point at_share(Point a, Point b, double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

Edge random_cutter(std::mt19937& rng) {
  std::uniform_real_distribution<double> c(-100, 100), r(1, 60);
  if (rng() % 3 == 0) return circle_edge({c(rng), c(rng)}, r(rng));
  return segment_edge({c(rng), c(rng)}, {c(rng), c(rng)});
}

// Checks trimming against cuts found independently above: the last one up to the pick and the
// first one after it decide what should remain.
TEST(TrimEdge, KeepsWhatLiesBeyondTheCutsAroundThePick) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> c(-100, 100), share(0, 1);
  const double tol = REL * 1000;
  for (int i = 0; i < 1000; ++i) {
    const Point a{c(rng), c(rng)}, b{c(rng), c(rng)};
    Edges cutters(1 + rng() % 4);
    for (Edge& e : cutters) e = random_cutter(rng);
    const double pick_share = share(rng);
    const Point pick = at_share(a, b, pick_share);
    // Both starting values lie outside 0 to 1 and mean that there is no cut on that side.
    double before = -1, after = 2;
    for (const Edge& cutter : cutters)
      for (const double t : shares_where_crossed(a, b, cutter)) {
        // Crossings within 1e-6 of an end are left out, since a cut at an end bounds no piece.
        // With cuts at 0.3 and 0.7 and a pick at 0.5, before becomes 0.3 and after 0.7.
        if (t > 1e-6 && t <= pick_share) before = std::fmax(before, t);
        if (t > pick_share && t < 1 - 1e-6) after = std::fmin(after, t);
      }
    SCOPED_TRACE(::testing::Message()
                 << "case " << i << ": " << segment_edge(a, b) << " picked at " << pick_share);
    Edges kept;
    const EditStatus status = sextan::trim_edge(segment_edge(a, b), cutters, pick, kept);
    if (before < 0 && after > 1) {
      EXPECT_EQ(status, EditStatus::NOTHING_THERE);
      continue;
    }
    ASSERT_EQ(status, EditStatus::OK);
    Edges expected;
    // The piece at the start is expected first, and both pieces keep the direction from a to b.
    if (before >= 0) expected.push_back(segment_edge(a, at_share(a, b, before)));
    if (after <= 1) expected.push_back(segment_edge(at_share(a, b, after), b));
    EXPECT_TRUE(same_edges(kept, expected, tol));
    // Every new end lies on a cutter.
    for (const Edge& e : kept)
      for (const Point end : {e.a, e.b}) {
        // Original ends need not lie on a cutter, so only the ends made by the trim are measured.
        if (dist(end, a) <= tol || dist(end, b) <= tol) continue;
        double nearest = 1e9;
        for (const Edge& cutter : cutters) nearest = std::fmin(nearest, distance_to(cutter, end));
        EXPECT_LE(nearest, tol);
      }
  }
}

TEST(ExtendEdge, ReachesTheFirstBoundaryBeyondTheEnd) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> c(-100, 100);
  const double tol = REL * 1000;
  for (int i = 0; i < 1000; ++i) {
    const Point a{c(rng), c(rng)}, b{c(rng), c(rng)};
    // A ring round all of it, which every end reaches when nothing else is nearer.
    Edges boundaries{circle_edge({0, 0}, 500)};
    // The ends lie at most about 142 from the origin, well inside the ring of 500, so there is
    // always something to reach, even with no further boundary.
    for (size_t n = rng() % 4; n > 0; --n) boundaries.push_back(random_cutter(rng));
    const bool from_b = rng() % 2 == 0;
    double reach = 1e300;  // in shares of the segment beyond the end
    for (const Edge& boundary : boundaries)
      for (const double t : shares_where_crossed(a, b, boundary)) {
        // Measures outwards from the chosen end, so a crossing past it is positive at either end:
        // t = 1.25 at b and t = -0.25 at a both give 0.25. Crossings on the segment itself come
        // out negative and are dropped below.
        const double beyond = from_b ? t - 1 : -t;
        if (beyond > 1e-6) reach = std::fmin(reach, beyond);
      }
    SCOPED_TRACE(::testing::Message()
                 << "case " << i << ": " << segment_edge(a, b) << (from_b ? " at b" : " at a"));
    Edge out;
    // Picking a tenth of the length from one end leaves no doubt about which end is meant.
    const EditStatus status = sextan::extend_edge(segment_edge(a, b), boundaries,
                                                  at_share(a, b, from_b ? 0.9 : 0.1), out);
    ASSERT_EQ(status, EditStatus::OK);
    const Point end = at_share(a, b, from_b ? 1 + reach : -reach);
    // Comparing the whole edge also checks that the other end has not moved.
    EXPECT_TRUE(same_edge(out, from_b ? segment_edge(a, end) : segment_edge(end, b), tol));
    double nearest = 1e9;
    for (const Edge& boundary : boundaries)
      nearest = std::fmin(nearest, distance_to(boundary, from_b ? out.b : out.a));
    EXPECT_LE(nearest, tol);
  }
}

}  // namespace

namespace {

using Points = std::vector<Point>;
using Polylines = std::vector<Points>;

::testing::AssertionResult same_polylines(const Polylines& actual, const Polylines& expected,
                                          double tol) {
  // Unlike the comparison of edges and cuts by distance, this one is strict about structure:
  // pieces, and the points in each, must come in the expected order, so a reversed piece fails.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " pieces, not " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i].size() != expected[i].size())
      return ::testing::AssertionFailure() << "piece " << i << " has " << actual[i].size()
                                           << " points, not " << expected[i].size();
    for (size_t k = 0; k < actual[i].size(); ++k)
      if (auto r = figures::near(actual[i][k], expected[i][k], tol); !r)
        return r << " (piece " << i << ", point " << k << ")";
  }
  return ::testing::AssertionSuccess();
}

// As distances along it, the corner is at 10 and the end at 20.
const Points ELL{{0, 0}, {10, 0}, {10, 10}};
// The closing side back to (0, 0) is implied by the closed flag, which makes the way round 40
// long.
const Points SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Crosses ELL once, at 5, and the square twice, at 5 on the bottom and 25 on the top.
const Edge AT_X5 = segment_edge({5, -5}, {5, 15});

TEST(TrimPolyline, RemovesThePieceAroundThePickAlongTheChain) {
  struct Case {
    const char* what;
    Points points;
    bool closed;
    Edges cutters;
    Point pick;
    Polylines kept;
  };
  // On the square the pick (10, 5) is at 15, so 5 to 25 goes and the rest is one open chain
  // through the first corner: (5, 10), (0, 10), (0, 0), (5, 0). The cutter through (10, 0) touches
  // two segments of ELL at the same distance, and counting it twice would leave a piece of no
  // length. Repeating the first point of a closed chain must not change the result.
  const Case cases[] = {
      {"to the end, past a corner", ELL, false, {AT_X5}, {10, 5}, {{{0, 0}, {5, 0}}}},
      {"to the start", ELL, false, {AT_X5}, {2, 0}, {{{5, 0}, {10, 0}, {10, 10}}}},
      {"between cuts on two segments", ELL, false, {AT_X5, segment_edge({9, 5}, {11, 5})},
       {10, 0}, {{{0, 0}, {5, 0}}, {{10, 5}, {10, 10}}}},
      {"a cut through a corner counts once", ELL, false, {segment_edge({9, -1}, {11, 1})}, {2, 0},
       {{{10, 0}, {10, 10}}}},
      {"a polygon's right side", SQUARE, true, {AT_X5}, {10, 5},
       {{{5, 10}, {0, 10}, {0, 0}, {5, 0}}}},
      {"a polygon's left side", SQUARE, true, {AT_X5}, {0, 5},
       {{{5, 0}, {10, 0}, {10, 10}, {5, 10}}}},
      {"a polygon given closed by its first point", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       true, {AT_X5}, {0, 5}, {{{5, 0}, {10, 0}, {10, 10}, {5, 10}}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Polylines kept;
    ASSERT_EQ(sextan::trim_polyline(t.points, t.closed, t.cutters, t.pick, kept), EditStatus::OK);
    EXPECT_TRUE(same_polylines(kept, t.kept, 1e-12));
  }
  Polylines kept;
  EXPECT_EQ(sextan::trim_polyline(ELL, false, {}, {5, 0}, kept), EditStatus::NOTHING_THERE);
  EXPECT_EQ(sextan::trim_polyline(SQUARE, true, {segment_edge({5, -5}, {5, 5})}, {5, 0}, kept),
            EditStatus::NOTHING_THERE);  // a polygon cut once
  // A chain whose points all coincide has no length, and two points cannot enclose a polygon, so
  // both are invalid rather than uncut.
  EXPECT_EQ(sextan::trim_polyline({{1, 1}, {1, 1}}, false, {AT_X5}, {5, 0}, kept),
            EditStatus::INVALID);
  EXPECT_EQ(sextan::trim_polyline({{0, 0}, {10, 0}}, true, {AT_X5}, {5, 0}, kept),
            EditStatus::INVALID);
}

TEST(BreakPolyline, RemovesThePartBetweenThePointsAlongTheChain) {
  // Reused from call to call, so each result has to replace the one before.
  Polylines left;
  ASSERT_EQ(sextan::break_polyline(ELL, false, {10, 5}, {5, 1}, left), EditStatus::OK);
  EXPECT_TRUE(same_polylines(left, {{{0, 0}, {5, 0}}, {{10, 5}, {10, 10}}}, 1e-12));
  // On a closed chain the part from the first point to the second goes, in the order of its
  // points. Here 5 to 15 goes, and the rest runs on through (0, 0) back to 5; with the points
  // swapped below, only 5 to 15 remains.
  ASSERT_EQ(sextan::break_polyline(SQUARE, true, {5, 0}, {10, 5}, left), EditStatus::OK);
  EXPECT_TRUE(same_polylines(left, {{{10, 5}, {10, 10}, {0, 10}, {0, 0}, {5, 0}}}, 1e-12));
  ASSERT_EQ(sextan::break_polyline(SQUARE, true, {10, 5}, {5, 0}, left), EditStatus::OK);
  EXPECT_TRUE(same_polylines(left, {{{5, 0}, {10, 0}, {10, 5}}}, 1e-12));
  // Both points come to (5, 0), and on a closed chain that does not say what to remove.
  EXPECT_EQ(sextan::break_polyline(SQUARE, true, {5, 0}, {5, -1}, left), EditStatus::INVALID);
  EXPECT_EQ(sextan::break_polyline(ELL, false, {-5, 0}, {-1, 0}, left), EditStatus::NOTHING_THERE);
}

// Where the cutters cross a polyline, as distances along it, worked out segment by segment.
TEST(TrimPolyline, CutsWhereTheCuttersCrossItsSegments) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> c(-100, 100), share(0, 1);
  const double tol = REL * 1000;
  for (int i = 0; i < 500; ++i) {
    Points points(2 + rng() % 5);
    for (Point& p : points) p = {c(rng), c(rng)};
    Edges cutters(1 + rng() % 3);
    for (Edge& e : cutters) e = random_cutter(rng);
    // Holds the distance along the chain to each point, so a crossing at share t of segment k is
    // at starts[k] + t * length. Three points 10 and 5 apart give 0, 10 and 15.
    std::vector<double> starts{0}, cuts;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      const double length = dist(points[k], points[k + 1]);
      for (const Edge& cutter : cutters)
        for (const double t : shares_where_crossed(points[k], points[k + 1], cutter))
          if (t >= 0 && t <= 1) cuts.push_back(starts.back() + t * length);
      starts.push_back(starts.back() + length);
    }
    const double total = starts.back();
    // There is one segment fewer than there are points, so this picks a segment and never the last
    // point.
    const size_t at = rng() % (points.size() - 1);
    const double pick_share = share(rng);
    const double s = starts[at] + pick_share * (starts[at + 1] - starts[at]);
    // Values that no cut can have, below 0 and beyond the total, mark a side without a cut.
    double before = -1, after = 2 * total;
    for (const double cut : cuts) {
      if (cut <= 1e-6 || cut >= total - 1e-6) continue;
      if (cut <= s) before = std::fmax(before, cut);
      if (cut > s) after = std::fmin(after, cut);
    }
    SCOPED_TRACE(::testing::Message() << "case " << i);
    Polylines kept;
    const EditStatus status = sextan::trim_polyline(
        points, false, cutters, at_share(points[at], points[at + 1], pick_share), kept);
    if (before < 0 && after > total) {
      EXPECT_EQ(status, EditStatus::NOTHING_THERE);
      continue;
    }
    ASSERT_EQ(status, EditStatus::OK);
    // One piece is left for each side that has a cut, so the count is 0, 1 or 2, and 0 has been
    // dealt with above.
    ASSERT_EQ(kept.size(), size_t(before >= 0) + size_t(after <= total));
    // Each piece runs from an original end to a point on a cutter, through the points between.
    for (const Points& piece : kept) {
      // A piece that begins at the chain's first point must end at a cut; otherwise it begins at a
      // cut and must end at the last point.
      const bool from_start = figures::near(piece.front(), points.front(), tol);
      const Point cut = from_start ? piece.back() : piece.front();
      EXPECT_TRUE(from_start || figures::near(piece.back(), points.back(), tol));
      double nearest = 1e9;
      for (const Edge& cutter : cutters) nearest = std::fmin(nearest, distance_to(cutter, cut));
      EXPECT_LE(nearest, tol);
      const double cut_at = from_start ? before : after;
      // Counts the inner points that the piece should have kept. With points at 0, 10, 20 and 30
      // and a cut at 15, the piece from the start keeps only the one at 10.
      size_t between = 0;
      for (size_t k = 1; k + 1 < points.size(); ++k)
        between += from_start ? starts[k] < cut_at : starts[k] > cut_at;
      // The two added are the piece's own ends, one original and one at the cut.
      EXPECT_EQ(piece.size(), between + 2);
    }
  }
}

}  // namespace
