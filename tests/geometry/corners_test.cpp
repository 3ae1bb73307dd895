// Fillets and chamfers between segments, arcs and circles.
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
using sextan::arc_edge;
using sextan::circle_edge;
using sextan::Corner;
using sextan::segment_edge;

// A 100 by 60 plate, its edges running counter-clockwise from the lower left corner.
const Edge BOTTOM = segment_edge({0, 0}, {100, 0}), RIGHT = segment_edge({100, 0}, {100, 60}),
           TOP = segment_edge({100, 60}, {0, 60}), LEFT = segment_edge({0, 60}, {0, 0});

// A fillet of radius 5 in a right angle has its centre 5 in from both edges and touches each 5
// from the corner. At the lower right, (100, 0) gives the centre (95, 5) and the tangent points
// (95, 0) and (100, 5).
TEST(FilletEdges, RoundsEachCornerOfARectangleFiveInFromIt) {
  struct Case {
    Edge first;
    Point pick1;
    Edge second;
    Point pick2;
    Point centre, at_first, at_second;
    // What remains of each edge. The trimmed edges keep the direction they came in, so the cut may
    // be at the start or at the end.
    Edge first_left, second_left;
  };
  const Case cases[] = {
      {BOTTOM, {50, 0}, RIGHT, {100, 30}, {95, 5}, {95, 0}, {100, 5},
       segment_edge({0, 0}, {95, 0}), segment_edge({100, 5}, {100, 60})},
      {RIGHT, {100, 30}, TOP, {50, 60}, {95, 55}, {100, 55}, {95, 60},
       segment_edge({100, 0}, {100, 55}), segment_edge({95, 60}, {0, 60})},
      {TOP, {50, 60}, LEFT, {0, 30}, {5, 55}, {5, 60}, {0, 55},
       segment_edge({100, 60}, {5, 60}), segment_edge({0, 55}, {0, 0})},
      {LEFT, {0, 30}, BOTTOM, {50, 0}, {5, 5}, {0, 5}, {5, 0},
       segment_edge({0, 60}, {0, 5}), segment_edge({5, 0}, {100, 0})},
      // the same corner with the edges the other way round
      {BOTTOM, {50, 0}, LEFT, {0, 30}, {5, 5}, {5, 0}, {0, 5},
       segment_edge({5, 0}, {100, 0}), segment_edge({0, 60}, {0, 5})},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.first << " and " << t.second);
    Corner c;
    ASSERT_EQ(sextan::fillet_edges(t.first, t.pick1, t.second, t.pick2, 5, c), EditStatus::OK);
    EXPECT_TRUE(near(c.join.centre, t.centre, 1e-12));
    EXPECT_EQ(c.join.kind, sextan::EDGE_ARC);
    // Compared exactly: the radius asked for must come back unchanged, not recomputed from the
    // points.
    EXPECT_EQ(c.join.radius, 5);
    // Positive in the swapped case too, so the arc runs counter-clockwise whatever the order of
    // the edges. There it starts at the second edge's tangent point, (0, 5), and ends at the
    // first's, (5, 0).
    EXPECT_NEAR(c.join.sweep, 90, 1e-12);
    EXPECT_TRUE(near(c.at_first, t.at_first, 1e-12));
    EXPECT_TRUE(near(c.at_second, t.at_second, 1e-12));
    EXPECT_TRUE(same_edge(c.first, t.first_left, 1e-12));
    EXPECT_TRUE(same_edge(c.second, t.second_left, 1e-12));
  }
}

TEST(FilletEdges, ThePicksChooseTheQuadrantOfCrossingLines) {
  // Both edges run on past their crossing at the origin, so the lines alone allow four fillets of
  // the same size.
  const Edge h = segment_edge({-10, 0}, {10, 0}), v = segment_edge({0, -10}, {0, 10});
  struct Case {
    Point pick1, pick2, centre;
    Edge h_left, v_left;
  };
  // A pick marks the part to keep as well as the quadrant. With h picked at (5, 0) the centre is
  // at x = 2 and h keeps 2 to 10; picked at (-5, 0) the centre is at x = -2 and h keeps -10 to -2.
  const Case cases[] = {
      {{5, 0}, {0, 5}, {2, 2}, segment_edge({2, 0}, {10, 0}), segment_edge({0, 2}, {0, 10})},
      {{-5, 0}, {0, 5}, {-2, 2}, segment_edge({-10, 0}, {-2, 0}), segment_edge({0, 2}, {0, 10})},
      {{-5, 0}, {0, -5}, {-2, -2}, segment_edge({-10, 0}, {-2, 0}),
       segment_edge({0, -10}, {0, -2})},
      {{5, 0}, {0, -5}, {2, -2}, segment_edge({2, 0}, {10, 0}), segment_edge({0, -10}, {0, -2})},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.pick1 << " " << t.pick2);
    Corner c;
    ASSERT_EQ(sextan::fillet_edges(h, t.pick1, v, t.pick2, 2, c), EditStatus::OK);
    EXPECT_TRUE(near(c.join.centre, t.centre, 1e-12));
    EXPECT_TRUE(same_edge(c.first, t.h_left, 1e-12));
    EXPECT_TRUE(same_edge(c.second, t.v_left, 1e-12));
  }
}

// Radius 0 is a valid request, not an error: the edges are lengthened or cut until they meet, and
// the join is still reported, with radius 0.
TEST(FilletEdges, RadiusZeroClosesTheCorner) {
  Corner c;
  // Two segments short of their corner at (10, 0) are carried to it.
  ASSERT_EQ(sextan::fillet_edges(segment_edge({0, 0}, {8, 0}), {2, 0},
                                 segment_edge({10, 3}, {10, 9}), {10, 8}, 0, c),
            EditStatus::OK);
  // The first segment grows from x = 8 to x = 10, and the second starts at y = 0 instead of y = 3;
  // their other ends stay.
  EXPECT_TRUE(same_edge(c.first, segment_edge({0, 0}, {10, 0}), 1e-12));
  EXPECT_TRUE(same_edge(c.second, segment_edge({10, 0}, {10, 9}), 1e-12));
  EXPECT_EQ(c.join.radius, 0);
  EXPECT_TRUE(near(c.at_first, {10, 0}, 1e-12));
  // Crossing ones lose the ends away from the picks.
  ASSERT_EQ(sextan::fillet_edges(segment_edge({-5, 0}, {5, 0}), {-3, 0},
                                 segment_edge({0, -5}, {0, 5}), {0, 4}, 0, c),
            EditStatus::OK);
  EXPECT_TRUE(same_edge(c.first, segment_edge({-5, 0}, {0, 0}), 1e-12));
  EXPECT_TRUE(same_edge(c.second, segment_edge({0, 0}, {0, 5}), 1e-12));
  // A segment and an arc meet twice; the meeting nearer the picks closes the corner, the arc
  // carried back to it.
  ASSERT_EQ(sextan::fillet_edges(segment_edge({-10, 0}, {10, 0}), {8, 0},
                                 arc_edge({0, 0}, 5, 10, 80), {3, 4}, 0, c),
            EditStatus::OK);
  EXPECT_TRUE(same_edge(c.first, segment_edge({5, 0}, {10, 0}), 1e-12));
  // The arc ran from 10 to 90 degrees. Its end stays at 90 while its start goes back to 0, the
  // direction of (5, 0), so the sweep grows from 80 to 90. The other meeting, (-5, 0), is further
  // from both picks.
  EXPECT_TRUE(same_edge(c.second, arc_edge({0, 0}, 5, 0, 90), 1e-12));
  EXPECT_TRUE(near(c.at_second, {5, 0}, 1e-12));
}

TEST(FilletEdges, JoinsALineAndACircleAndTwoArcs) {
  // Each root is the sideways distance of a centre. A centre at height 5 and 10 from (0, 10) gives
  // 100 - 25 = 75; one 7 from two centres that are 12 apart gives 49 - 36 = 13; one at height 7
  // and 9 from the origin gives 81 - 49 = 32.
  const double s75 = std::sqrt(75.0), s13 = std::sqrt(13.0), s32 = std::sqrt(32.0);
  // The direction from the first arc's centre to the fillet's centre at (6, s13), about 31
  // degrees. The tangent point lies on that ray.
  const double tangent_angle = std::atan2(s13, 6) * 180 / std::numbers::pi;
  const Edge line = segment_edge({-20, 0}, {20, 0}), ring = circle_edge({0, 10}, 5),
             big = circle_edge({0, 0}, 10);
  struct Case {
    // Names the case in the trace, since the edges alone do not tell what it is meant to show.
    const char* what;
    Edge first;
    Point pick1;
    Edge second;
    Point pick2;
    double r;
    Point centre, at_first, at_second;
    Edge first_left, second_left;
  };
  // A full circle comes back whole, as it has no end to move. The arc from 0 to 90 about (0, 10)
  // has its tangent point at -30 degrees, so it is lengthened to a sweep of 120. Of the two facing
  // arcs, the first keeps about 31 to 90 degrees and the second 90 to about 149.
  const Case cases[] = {
      {"a line below a circle", line, {15, 0}, ring, {4, 8}, 5,  // the centre 5 + 5 from the ring's
       {s75, 5}, {s75, 0}, {s75 / 2, 7.5}, segment_edge({s75, 0}, {20, 0}), ring},
      {"the same on the other side", line, {-15, 0}, ring, {-4, 8}, 5,
       {-s75, 5}, {-s75, 0}, {-s75 / 2, 7.5}, segment_edge({-20, 0}, {-s75, 0}), ring},
      {"an arc carried back to its tangent point", line, {15, 0}, arc_edge({0, 10}, 5, 0, 90),
       {5, 10}, 5, {s75, 5}, {s75, 0}, {s75 / 2, 7.5}, segment_edge({s75, 0}, {20, 0}),
       arc_edge({0, 10}, 5, -30, 120)},
      // the centre 1 above y = 6 and 10 - 1 from the big circle's
      {"inside a circle a line crosses", segment_edge({-20, 6}, {20, 6}), {5, 6}, big, {6, 8}, 1,
       {s32, 7}, {s32, 6}, {s32 * 10 / 9, 70.0 / 9}, segment_edge({-20, 6}, {s32, 6}), big},
      // the centre 5 + 2 from each; each arc keeps its part away from the gap between them
      {"two arcs from outside", arc_edge({0, 0}, 5, 0, 90), {4, 3}, arc_edge({12, 0}, 5, 90, 90),
       {8, 3}, 2, {6, s13}, {30.0 / 7, 5 * s13 / 7}, {12 - 30.0 / 7, 5 * s13 / 7},
       arc_edge({0, 0}, 5, tangent_angle, 90 - tangent_angle),
       arc_edge({12, 0}, 5, 90, 90 - tangent_angle)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Corner c;
    ASSERT_EQ(sextan::fillet_edges(t.first, t.pick1, t.second, t.pick2, t.r, c), EditStatus::OK);
    EXPECT_TRUE(near(c.join.centre, t.centre, 1e-12));
    // The tangent point on a circle lies on the line through the two centres. Inside the big
    // circle it is the fillet's centre scaled from distance 9 to 10, hence the factor 10 / 9.
    EXPECT_TRUE(near(c.at_first, t.at_first, 1e-12));
    EXPECT_TRUE(near(c.at_second, t.at_second, 1e-12));
    EXPECT_TRUE(same_edge(c.first, t.first_left, 1e-12));
    EXPECT_TRUE(same_edge(c.second, t.second_left, 1e-12));
  }
}

}  // namespace

namespace {

// Shared by the fillet and chamfer refusals, which must report a number that is not one as
// INVALID.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The status separates a request that makes no sense from one that is sound but cannot be met, so
// a caller can tell which input to change.
TEST(FilletEdges, SaysWhyItCannot) {
  const Edge x = segment_edge({0, 0}, {10, 0}), y = segment_edge({0, 0}, {0, 10});
  const Edge wide = segment_edge({-10, 0}, {10, 0});
  struct Case {
    const char* what;
    Edge first;
    Point pick1;
    Edge second;
    Point pick2;
    double r;
    EditStatus status;
  };
  // Radius 20 in a right angle needs 20 along edges only 10 long. Half of a circle of radius 3
  // holds nothing wider than radius 1.5. For the arc, the centre is 10 up and 15 from the origin,
  // so the tangent point is at about 42 degrees, past the arc's end at 30. Circles 5 apart with
  // radii adding to 2 never meet, so even radius 0 fails.
  const Case cases[] = {
      {"parallel lines", x, {5, 0}, segment_edge({0, 5}, {10, 5}), {5, 5}, 2, EditStatus::PARALLEL},
      {"parallel lines, no radius", x, {5, 0}, segment_edge({20, 0}, {30, 0}), {25, 0}, 0,
       EditStatus::PARALLEL},
      {"tangents beyond both segments", x, {5, 0}, y, {0, 5}, 20, EditStatus::TOO_LARGE},
      {"wider than the circle it is inside", wide, {1, 0}, circle_edge({0, 0}, 3), {0, 3}, 3,
       EditStatus::TOO_LARGE},
      // the arc's tangent point lies beyond the end of the arc, on the side the fillet takes
      {"an arc that would be eaten", segment_edge({-20, 0}, {20, 0}), {15, 0},
       arc_edge({0, 0}, 5, 0, 30), around({0, 0}, 5, 15), 10, EditStatus::TOO_LARGE},
      {"a circle too far for the radius", wide, {1, 0}, circle_edge({0, 10}, 2), {0, 8}, 1,
       EditStatus::NO_SOLUTION},
      {"circles too far apart, no radius", circle_edge({0, 0}, 1), {1, 0}, circle_edge({5, 0}, 1),
       {4, 0}, 0, EditStatus::NO_SOLUTION},
      {"a negative radius", x, {5, 0}, y, {0, 5}, -1, EditStatus::INVALID},
      {"a radius not a number", x, {5, 0}, y, {0, 5}, NaN, EditStatus::INVALID},
      {"a pick not a number", x, {NaN, 0}, y, {0, 5}, 1, EditStatus::INVALID},
      {"a segment of one point", segment_edge({1, 1}, {1, 1}), {1, 1}, y, {0, 5}, 1,
       EditStatus::INVALID},
      {"an arc of no sweep", arc_edge({0, 0}, 5, 10, 0), {5, 0}, y, {0, 5}, 1, EditStatus::INVALID},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Corner c;
    // A marker value: if it survives, a refused call did not write a new join radius to the
    // caller's corner.
    c.join.radius = 99;
    EXPECT_EQ(sextan::fillet_edges(t.first, t.pick1, t.second, t.pick2, t.r, c), t.status);
    EXPECT_EQ(c.join.radius, 99);
  }
}

// The distances are measured from the point where the lines meet, even if a segment stops short of
// it or runs past it, and towards the pick on each line.
TEST(ChamferEdges, JoinsTwoLinesAtTheDistancesFromTheirCorner) {
  struct Case {
    const char* what;
    Edge first;
    Point pick1;
    Edge second;
    Point pick2;
    // d1 belongs to the first edge and d2 to the second, so swapping the edges without the
    // distances gives a different cut.
    double d1, d2;
    Edge join, first_left, second_left;
  };
  // At the plate's corner (100, 0), 5 back along the bottom is (95, 0) and 10 up the right side is
  // (100, 10). In the second case the segments start 1 from the corner, yet the cuts are at 2 and
  // 3, not at 3 and 4. Two zero distances succeed and give a join of no length.
  const Case cases[] = {
      {"a corner", segment_edge({0, 0}, {10, 0}), {5, 0}, segment_edge({0, 0}, {0, 10}), {0, 5},
       2, 3, segment_edge({2, 0}, {0, 3}), segment_edge({2, 0}, {10, 0}),
       segment_edge({0, 3}, {0, 10})},
      {"segments short of it", segment_edge({1, 0}, {10, 0}), {5, 0}, segment_edge({0, 10}, {0, 1}),
       {0, 5}, 2, 3, segment_edge({2, 0}, {0, 3}), segment_edge({2, 0}, {10, 0}),
       segment_edge({0, 10}, {0, 3})},
      {"crossing lines", segment_edge({-10, 0}, {10, 0}), {-5, 0}, segment_edge({0, -10}, {0, 10}),
       {0, 5}, 2, 2, segment_edge({-2, 0}, {0, 2}), segment_edge({-10, 0}, {-2, 0}),
       segment_edge({0, 2}, {0, 10})},
      {"the plate's corner", BOTTOM, {50, 0}, RIGHT, {100, 30}, 5, 10,
       segment_edge({95, 0}, {100, 10}), segment_edge({0, 0}, {95, 0}),
       segment_edge({100, 10}, {100, 60})},
      {"no distances: the corner closed", segment_edge({1, 0}, {10, 0}), {5, 0},
       segment_edge({0, 1}, {0, 10}), {0, 5}, 0, 0, segment_edge({0, 0}, {0, 0}),
       segment_edge({0, 0}, {10, 0}), segment_edge({0, 0}, {0, 10})},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Corner c;
    ASSERT_EQ(sextan::chamfer_edges(t.first, t.pick1, t.second, t.pick2, t.d1, t.d2, c),
              EditStatus::OK);
    EXPECT_TRUE(same_edge(c.join, t.join, 1e-12));
    // The join runs from the first edge to the second, so its own ends must be the two cut points
    // in that order.
    EXPECT_TRUE(near(c.at_first, t.join.a, 1e-12));
    EXPECT_TRUE(near(c.at_second, t.join.b, 1e-12));
    EXPECT_TRUE(same_edge(c.first, t.first_left, 1e-12));
    EXPECT_TRUE(same_edge(c.second, t.second_left, 1e-12));
  }
}

TEST(ChamferEdges, SaysWhyItCannot) {
  const Edge x = segment_edge({0, 0}, {10, 0}), y = segment_edge({0, 0}, {0, 10});
  Corner c;
  // The first edge is only 10 long, so a cut 12 from the corner would fall beyond its far end.
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, y, {0, 5}, 12, 1, c), EditStatus::TOO_LARGE);
  // A distance equal to the length is refused too: the cut would fall on the far end and leave
  // nothing of the edge.
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, y, {0, 5}, 1, 10, c), EditStatus::TOO_LARGE);
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, segment_edge({0, 3}, {10, 3}), {5, 3}, 1, 1, c),
            EditStatus::PARALLEL);
  // Only straight edges can be chamfered. A circle is refused as INVALID, even though this one
  // could take a fillet.
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, circle_edge({0, 5}, 2), {0, 3}, 1, 1, c),
            EditStatus::INVALID);
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, y, {0, 5}, -1, 1, c), EditStatus::INVALID);
  EXPECT_EQ(sextan::chamfer_edges(x, {5, 0}, y, {0, 5}, 1, NaN, c), EditStatus::INVALID);
}

// The unit direction an edge runs at p, a point of it, worked out from its own ends.
Point heading_at(const Edge& e, Point p) {
  if (e.kind == sextan::EDGE_SEGMENT) {
    // The ends must differ, since their distance is the divisor.
    const double n = dist(e.a, e.b);
    return {(e.b.x - e.a.x) / n, (e.b.y - e.a.y) / n};
  }
  // Running counter-clockwise, the heading is the radius turned a quarter to the left; a negative
  // sweep reverses it. At (5, 0) on a circle about the origin this gives (0, 1), or (0, -1) for a
  // clockwise arc.
  const double s = e.sweep < 0 ? -1 : 1, n = dist(p, e.centre);
  return {-s * (p.y - e.centre.y) / n, s * (p.x - e.centre.x) / n};
}

// Each product is widened before multiplying, so it is formed in double whatever type the
// coordinates have.
double dot(Point u, Point v) { return double(u.x) * v.x + double(u.y) * v.y; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// What a fillet of `in` to the tangent point t, the arc going on towards `other`, must leave:
// the same line or circle, ending at t, running on smoothly into the arc there.
void expect_cut_smoothly(const Edge& in, const Edge& out, Point t, Point other, double tol) {
  SCOPED_TRACE(::testing::Message() << in << " became " << out);
  // A circle has no ends to trim, so it must come back identical, with no tolerance.
  if (in.kind == sextan::EDGE_CIRCLE) {
    EXPECT_TRUE(same_edge(out, in, 0));
    return;
  }
  // A failed ASSERT in a helper leaves only the helper; the calling test goes on to its next
  // check.
  ASSERT_EQ(out.kind, in.kind);
  // Either end may have been cut, depending on how the edge was drawn, so the checks below first
  // find out which one sits at t.
  const bool ends_there = dist(second_end(out), t) <= tol;
  EXPECT_TRUE(ends_there || dist(first_end(out), t) <= tol);
  const Point h = heading_at(out, t);
  // Into the arc where the edge ends at t, out of it where the edge starts there.
  EXPECT_GT(dot(h, minus(other, t)) * (ends_there ? 1 : -1), 0);
  if (in.kind == sextan::EDGE_SEGMENT) {
    EXPECT_LE(figures::dist_to_line(out.a, in.a, in.b), tol);
    EXPECT_LE(figures::dist_to_line(out.b, in.a, in.b), tol);
    // Only one end may move. The other must still be one of the two original ends, or the wrong
    // part of the segment was kept.
    const Point kept = ends_there ? out.a : out.b;
    EXPECT_TRUE(dist(kept, in.a) <= tol || dist(kept, in.b) <= tol);
  } else {
    EXPECT_TRUE(figures::near(out.centre, in.centre, 0));
    EXPECT_EQ(out.radius, in.radius);
    // The arc may grow or shrink, but it must not change its turning sense.
    EXPECT_EQ(out.sweep < 0, in.sweep < 0);
  }
}

}  // namespace

namespace {

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point times(double s, Point a) { return {s * a.x, s * a.y}; }
Point unit_at(double radians_) { return {std::cos(radians_), std::sin(radians_)}; }

// Two lines at angle theta get an arc of radius r whose tangent points lie r / tan(theta / 2)
// from their corner, and whose centre lies r / sin(theta / 2) along the bisector.
TEST(FilletEdges, MeetsTwoLinesWhereTheirAngleSays) {
  // The seed is fixed, so a failing case comes up again on the next run.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 500; ++i) {
    const Point v{u(rng) * 2000 - 1000, u(rng) * 2000 - 1000};
    // Theta stays between 10 and 170 degrees. Near 0 or 180 the two lines would be almost parallel
    // and the corner badly defined.
    const double a1 = u(rng) * 2 * std::numbers::pi, theta = radians(10 + u(rng) * 160);
    const Point u1 = unit_at(a1), u2 = unit_at(a1 + (u(rng) < 0.5 ? theta : -theta));
    const double l1 = 10 + u(rng) * 90, l2 = 10 + u(rng) * 90;
    const double b1 = -5 + u(rng) * 25, b2 = -5 + u(rng) * 25;  // below 0: short of the corner
    // The near end lies behind the corner when b1 is positive, up to 20 past it, so the lines
    // cross. A negative b1 leaves the segment up to 5 short and the fillet may have to lengthen
    // it.
    const Point far1 = plus(v, times(l1, u1)), near1 = plus(v, times(-b1, u1));
    const Point far2 = plus(v, times(l2, u2)), near2 = plus(v, times(-b2, u2));
    const bool flip1 = u(rng) < 0.5, flip2 = u(rng) < 0.5;
    const Edge first = flip1 ? segment_edge(near1, far1) : segment_edge(far1, near1);
    const Edge second = flip2 ? segment_edge(near2, far2) : segment_edge(far2, near2);
    // The pick lies 10 to 90 percent of the way along the part beyond the corner, so it names the
    // wanted quadrant. With b1 = -3 and l1 = 50 that part runs from 3 to 50 and the pick falls
    // between 7.7 and 45.3.
    const Point pick1 =
        plus(v, times(std::fmax(0, -b1) + (0.1 + 0.8 * u(rng)) * (l1 - std::fmax(0, -b1)), u1));
    const Point pick2 =
        plus(v, times(std::fmax(0, -b2) + (0.1 + 0.8 * u(rng)) * (l2 - std::fmax(0, -b2)), u2));
    // Chosen so that the tangent length r / tan(theta / 2) is 1 to 90 percent of the shorter
    // reach. Both tangent points then fall before the far ends, and TOO_LARGE cannot be the right
    // answer.
    const double r = (0.01 + 0.89 * u(rng)) * std::fmin(l1, l2) * std::tan(theta / 2);
    SCOPED_TRACE(::testing::Message() << first << " and " << second << " r " << r);

    Corner c;
    ASSERT_EQ(sextan::fillet_edges(first, pick1, second, pick2, r, c), EditStatus::OK);
    // The tolerance is relative to the size of the coordinates, which span 2000, since rounding
    // errors grow with them.
    const double tol = REL * 2000, tangent = r / std::tan(theta / 2);
    // The sum of two unit vectors points along their bisector. It is scaled to length 1, which
    // theta's upper limit of 170 degrees keeps away from a division by zero.
    const Point bisector = times(1 / dist(plus(u1, u2), {0, 0}), plus(u1, u2));
    const Point t1 = plus(v, times(tangent, u1)), t2 = plus(v, times(tangent, u2));
    EXPECT_TRUE(near(c.join.centre, plus(v, times(r / std::sin(theta / 2), bisector)), tol));
    EXPECT_EQ(c.join.radius, r);
    EXPECT_NEAR(figures::dist_to_line(c.join.centre, first.a, first.b), r, tol);
    EXPECT_NEAR(figures::dist_to_line(c.join.centre, second.a, second.b), r, tol);
    EXPECT_TRUE(near(c.at_first, t1, tol));
    EXPECT_TRUE(near(c.at_second, t2, tol));
    // The far end stays and the near one moves to the tangent point, in whichever order the edge
    // was drawn.
    EXPECT_TRUE(same_edge(c.first, flip1 ? segment_edge(t1, far1) : segment_edge(far1, t1), tol));
    EXPECT_TRUE(same_edge(c.second, flip2 ? segment_edge(t2, far2) : segment_edge(far2, t2), tol));
  }
}

// Built backwards from the arc: each edge touches a circle of radius r about o at a given
// point, as a tangent line, a circle from outside or inside, or an arc over that point.
Edge touching(Point o, double r, Point t, int kind, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  // The unit vector from o out to the touching point; a tangent edge runs at right angles to it,
  // and a tangent circle has its centre on it.
  const Point n = times(1 / r, minus(t, o));
  if (kind == sextan::EDGE_SEGMENT) {
    const Point d{-n.y, n.x};
    // The point t stays at least 5 from both ends, so the fillet has to cut the segment, not
    // lengthen it.
    const Point a = plus(t, times(-(5 + u(rng) * 95), d)), b = plus(t, times(5 + u(rng) * 95, d));
    return u(rng) < 0.5 ? segment_edge(a, b) : segment_edge(b, a);
  }
  const double big = r * (1.2 + u(rng) * 5);
  // With r = 10 and big = 20, the outside centre is 30 from o along n, and the inside one is 10
  // the other way, with t at distance 20 from both. As big is at least 1.2 times r, it is the
  // fillet that lies inside the larger circle, not the reverse.
  const Point centre = u(rng) < 0.5 ? plus(o, times(r + big, n)) : plus(o, times(r - big, n));
  if (kind == sextan::EDGE_CIRCLE) return circle_edge(centre, big);
  const double at = std::atan2(t.y - centre.y, t.x - centre.x) * 180 / std::numbers::pi;
  // The touching point falls 20 to 80 percent of the way along the arc, away from its ends.
  const double span = 40 + u(rng) * 160, before = (0.2 + 0.6 * u(rng)) * span;
  // Both senses pass over the same point. With at = 50, span = 100 and before = 30, the arc runs
  // from 20 up to 120 or from 80 down to -20.
  return u(rng) < 0.5 ? arc_edge(centre, big, at - before, span)
                      : arc_edge(centre, big, at + before, -span);
}

double gap_to_circle_of(const Edge& e, Point o, double r) {
  if (e.kind == sextan::EDGE_SEGMENT) return std::abs(figures::dist_to_line(o, e.a, e.b) - r);
  const double d = dist(o, e.centre);
  // The smaller of the misses for touching from outside and from inside, as the caller does not
  // know which one was built. The plain difference e.radius - r relies on the edge's circle being
  // the larger.
  return std::fmin(std::abs(d - (e.radius + r)), std::abs(d - (e.radius - r)));
}

TEST(FilletEdges, TouchesLinesArcsAndCirclesAtTheirTangentPoints) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 1000; ++i) {
    const Point o{u(rng) * 2000 - 1000, u(rng) * 2000 - 1000};
    const double r = 0.5 + u(rng) * 50, psi = u(rng) * 2 * std::numbers::pi;
    // The tangent points are 20 to 160 degrees apart either way round, so the shorter arc between
    // them is clear and the fillet should take it.
    const double apart = radians(20 + u(rng) * 140) * (u(rng) < 0.5 ? 1 : -1);
    const Point t1 = plus(o, times(r, unit_at(psi))), t2 = plus(o, times(r, unit_at(psi + apart)));
    // Draws one of the kinds 0, 1 and 2. What is neither a segment nor a circle is built as an
    // arc.
    const Edge first = touching(o, r, t1, int(u(rng) * 3), rng);
    const Edge second = touching(o, r, t2, int(u(rng) * 3), rng);
    SCOPED_TRACE(::testing::Message() << first << " and " << second << " r " << r);

    Corner c;
    // The picks are the tangent points themselves, so among all the circles of radius r touching
    // both edges, the one they were built around is the one to find.
    ASSERT_EQ(sextan::fillet_edges(first, t1, second, t2, r, c), EditStatus::OK);
    const double tol = REL * 4000;
    EXPECT_TRUE(near(c.join.centre, o, tol));
    EXPECT_NEAR(c.join.radius, r, tol);
    EXPECT_LE(gap_to_circle_of(first, c.join.centre, r), tol);
    EXPECT_LE(gap_to_circle_of(second, c.join.centre, r), tol);
    EXPECT_TRUE(near(c.at_first, t1, tol));
    EXPECT_TRUE(near(c.at_second, t2, tol));
    // The join runs counter-clockwise whatever the order of the edges, so it may start at either
    // tangent point; the other end must then be at t2.
    const bool ccw = dist(first_end(c.join), t1) <= tol;
    EXPECT_TRUE(near(ccw ? second_end(c.join) : first_end(c.join), t2, tol));
    EXPECT_GT(c.join.sweep, 0);
    EXPECT_LT(c.join.sweep, 180);
    // Each edge is checked at its own tangent point, with the other as the direction the arc goes
    // on in. Swapping the two points would look for the cut in the wrong place.
    expect_cut_smoothly(first, c.first, t1, t2, tol);
    expect_cut_smoothly(second, c.second, t2, t1, tol);
  }
}

}  // namespace
