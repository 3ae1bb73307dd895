// Circles, arcs, ellipses, rectangles, arrows, polylines and curves as the chords they become.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <vector>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "render/scene.hpp"
#include "render/segment_recorder.hpp"
#include "support/pixels.hpp"
#include "kernel/instance.hpp"

using namespace pictor;
using render_test::expect_near;
using render_test::Segment;
using render_test::SegmentRecorder;

namespace {

// Draws shapes into a scene with one view and checks the chords that a SegmentRecorder catches on
// their way to the screen: how many there are, where they start and end, and whether they join.
// Sizes count relative to the window width, so a test that needs another scale sets the window
// first, then makes its recorder, draws, and reads the segments. Only one recorder may exist at a
// time, which is why many live in a loop body or an inner block. Some tests read the log or the
// lit pixels as well, or instead.
constexpr double INF = std::numeric_limits<double>::infinity();

// Each test starts with a window 1000 units wide, so unless it sets another, a length of 10 is
// 0.01 of the screen.
class Shapes : public render_test::SceneTest {};

// Consecutive segments that join end to start.
void expect_chain(const std::vector<Segment>& segments) {
  // Starting at 1 lets an empty or one-segment list pass without a check, so callers that need
  // segments must assert the size themselves.
  for (size_t i = 1; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    expect_near(segments[i].start, segments[i - 1].end);
  }
}

TEST_F(Shapes, CircleChordsFollowItsSizeOnTheScreenUnderZoom) {
  const struct {
    double window_width, radius;
    size_t chords;
  } cases[] = {
      {1000, 10, 22},  // 0.01 of the screen
      {10000, 10, 6},  // zoomed out ten times
      {10, 10, 90},    // zoomed in far
      {1000, 0.11, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_width << " " << c.radius);
    // Set before the recorder exists, so whatever the redraw strokes is not counted with the
    // circle below.
    render_test::set_scene_window(c.window_width);
    SegmentRecorder recorder;
    draw_circle({0, 0}, c.radius);
    const auto& s = recorder.segments();
    ASSERT_EQ(s.size(), c.chords);
    expect_near(s.front().start, {c.radius, 0});
    expect_chain(s);
    // The tolerance shrinks with the radius. 360 degrees times 0.0174532 is 6.283152, about 3.3e-5
    // short of a full turn, so a gap of that fraction of the radius is accepted; for radius 0.11
    // the default 1e-3 would be far too loose.
    expect_near(s.back().end, s.front().start, c.radius * 1e-4);
  }
  // Even 0.11 / 1000 = 0.00011 of the screen is drawn without a report; the next test shows 0.0001
  // refused.
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Shapes, CircleAtTheErrorLimitIsReportedAndNotDrawn) {
  render_test::set_scene_window(10000);
  SegmentRecorder recorder;
  draw_circle({0, 0}, 1);  // 0.0001 of the screen
  draw_arc({0, 0}, 1, 0, 90);
  EXPECT_TRUE(recorder.segments().empty());
  // One line for the circle and one for the arc: each refused shape reports for itself.
  EXPECT_EQ(log_lines(), Lines(2, "Error limit for a circular arc exceeded "));
}

TEST_F(Shapes, ArcWithANegativeSweepRunsFromItsOtherEnd) {
  SegmentRecorder recorder;
  draw_arc({1, 2}, 10, 30, -90);
  const auto& s = recorder.segments();
  ASSERT_GE(s.size(), 4u);
  // The sweep of -90 from 30 ends at -60, and the chords run upwards from there: from about (6,
  // -6.66) to (9.66, 7). The factor is the library's inexact one, not pi / 180.
  const double start = -60 * 0.0174532, end = 30 * 0.0174532;
  expect_near(s.front().start, {double(1 + 10 * std::cos(start)), double(2 + 10 * std::sin(start))});
  expect_near(s.back().end, {double(1 + 10 * std::cos(end)), double(2 + 10 * std::sin(end))});
  expect_chain(s);
}

TEST_F(Shapes, ArcWithoutSweepDrawsFourPointChordsAtItsStart) {
  SegmentRecorder recorder;
  draw_arc({0, 0}, 10, 90, 0);
  // The least chord count holds even for a sweep of 0, so the sink gets four segments of no length
  // rather than none.
  ASSERT_EQ(recorder.segments().size(), 4u);
  for (const Segment& s : recorder.segments()) {
    expect_near(s.start, {0, 10});
    expect_near(s.end, {0, 10});
  }
}

TEST_F(Shapes, ArcsAndEllipsesTurnByCosinesTakenInDoublePrecision) {
  // About the origin with radius 1 a point is the cosine and sine of its angle. These angles
  // are ones whose float cosine or sine differs from the double one rounded to float.
  auto cos_sin = [](double radians) {
    return Point{double(std::cos(double(radians))), double(std::sin(double(radians)))};
  };
  {
    // The block ends this recorder's life before the next one is made; two at once would abort.
    SegmentRecorder recorder;
    draw_arc({0, 0}, 1, 0, 116);  // 4 chords
    ASSERT_EQ(recorder.segments().size(), 4u);
    // 116 degrees in 4 chords is 29 a chord, so the first chord ends at 29 degrees. The comparison
    // is exact, so the angle must be computed here by the same steps.
    const Point expected = cos_sin(double(116.0 / 4 * 0.0174532));
    EXPECT_EQ(recorder.segments()[0].end.x, expected.x);
    EXPECT_EQ(recorder.segments()[0].end.y, expected.y);
  }
  SegmentRecorder recorder;
  draw_ellipse({0, 0}, 1, 0.5, 7);
  ASSERT_FALSE(recorder.segments().empty());
  // An ellipse starts at the end of its x axis, here of length 1 and turned by 7 degrees, so the y
  // radius of 0.5 plays no part in this point.
  const Point axis_end = cos_sin(double(7 * 0.0174532));
  EXPECT_EQ(recorder.segments()[0].start.x, axis_end.x);
  EXPECT_EQ(recorder.segments()[0].start.y, axis_end.y);
}

TEST_F(Shapes, EllipseIsSizedByItsXRadiusAlone) {
  {
    SegmentRecorder recorder;
    // The y radius of 400 does not save it: only the x radius is held against the limit.
    draw_ellipse({0, 0}, 0.1, 400, 0);  // x radius 0.0001 of the screen
    EXPECT_TRUE(recorder.segments().empty());
    EXPECT_EQ(log_lines(), (Lines{"Error limit for an ellipse exceeded "}));
  }
  SegmentRecorder recorder;
  draw_ellipse({0, 0}, 10, 0.001, 0);
  // A copy, because the same recorder is cleared and used again for the circle.
  const std::vector<Segment> ellipse = recorder.segments();
  recorder.clear();
  draw_circle({0, 0}, 10);
  ASSERT_EQ(ellipse.size(), recorder.segments().size());
  expect_near(ellipse.front().start, {10, 0});
  // No chord end may lie further from the x axis than the y radius, although the chord count comes
  // from a radius of 10.
  for (const Segment& s : ellipse) EXPECT_LE(std::fabs(s.end.y), 0.001);
  expect_chain(ellipse);
}

TEST_F(Shapes, EllipseTurnsWithItsAngle) {
  SegmentRecorder recorder;
  draw_ellipse({5, 5}, 10, 4, 90);
  const auto& s = recorder.segments();
  ASSERT_EQ(s.size(), 22u);  // the count of a circle of radius 10 in a window of 1000
  expect_near(s.front().start, {5, 15});
  for (const Segment& seg : s) {
    const double x = seg.end.x - 5, y = seg.end.y - 5;
    // Turned by 90 degrees, the x radius of 10 lies along y and the y radius of 4 along x, hence
    // 16 under x and 100 under y.
    EXPECT_NEAR(x * x / 16 + y * y / 100, 1, 1e-3);
  }
}

// A quarter turn has a cosine and sine of exactly 0 and 1, so no corner, and no arc's start,
// strays by the rounding of the radians.
TEST_F(Shapes, QuarterTurnsPlaceCornersAndEndsExactly) {
  // The first corner is the lower right one, at (5, -3) from the centre (10, 5). A turn by 90
  // degrees takes (x, y) to (-y, x), so it becomes (3, 5) and lands on (13, 10). 270 and -90 must
  // agree, as must 90 and 450.
  const struct {
    double angle;
    std::vector<Point> corners;
  } rectangles[] = {
      {90, {{13, 10}, {7, 10}, {7, 0}, {13, 0}}},  {180, {{5, 8}, {5, 2}, {15, 2}, {15, 8}}},
      {270, {{7, 0}, {13, 0}, {13, 10}, {7, 10}}}, {-90, {{7, 0}, {13, 0}, {13, 10}, {7, 10}}},
      {450, {{13, 10}, {7, 10}, {7, 0}, {13, 0}}},
  };
  for (const auto& c : rectangles) {
    SCOPED_TRACE(c.angle);
    SegmentRecorder recorder;
    draw_rectangle({10, 5}, 10, 6, 0, c.angle);
    const auto& s = recorder.segments();
    ASSERT_EQ(s.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(s[i].start.x, c.corners[i].x) << i;
      EXPECT_EQ(s[i].start.y, c.corners[i].y) << i;
    }
  }
  SegmentRecorder recorder;
  draw_arc({1, 2}, 10, 90, 180);
  ASSERT_FALSE(recorder.segments().empty());
  // Compared exactly: the cosine of 90 * 0.0174532 is about 8e-6, not 0, which at radius 10 would
  // put the start near x = 1.00008.
  EXPECT_EQ(recorder.segments().front().start.x, 1);
  EXPECT_EQ(recorder.segments().front().start.y, 12);
}

TEST_F(Shapes, RectangleWithSquareCornersStartsAtTheLowerRightAndTurnsAboutItsCentre) {
  const struct {
    double angle;
    std::vector<Point> corners;
  } cases[] = {
      {0, {{15, 2}, {15, 8}, {5, 8}, {5, 2}}},
      {90, {{13, 10}, {7, 10}, {7, 0}, {13, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    SegmentRecorder recorder;
    draw_rectangle({10, 5}, 10, 6, 0, c.angle);
    const auto& s = recorder.segments();
    ASSERT_EQ(s.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      expect_near(s[i].start, c.corners[i]);
      // The index wraps, so the fourth side has to end on the first corner.
      expect_near(s[i].end, c.corners[(i + 1) % 4]);
    }
  }
}

TEST_F(Shapes, TurnedRectangleIsTurnedAboutTheOriginThenMovedByItsCentre) {
  // Each point is rounded once turned, so moving the rectangle adds the centre to exactly
  // the points it has at the origin. Sides only: corner arcs are rotated about their own
  // moved centres.
  const Point centre{10.3, -7.1};
  // With rounded corners each side is followed by its corner's 4 chords, so the sides are segments
  // 0, 5, 10 and 15.
  const struct {
    double angle, corner_radius;
    std::vector<size_t> sides;
  } cases[] = {
      {30, 0, {0, 1, 2, 3}},
      {90, 0, {0, 1, 2, 3}},
      {200, 0, {0, 1, 2, 3}},
      {76, 1, {0, 5, 10, 15}},  // 4 chords a corner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " corner " << c.corner_radius);
    SegmentRecorder at_origin;
    render_rectangle({0, 0}, 10, 6, c.corner_radius, c.angle);
    // Must be a copy taken before the clear: the same recorder goes on to hold the moved
    // rectangle, since a second one cannot exist beside it.
    const std::vector<Segment> turned = at_origin.segments();
    at_origin.clear();
    render_rectangle(centre, 10, 6, c.corner_radius, c.angle);
    const std::vector<Segment>& moved = at_origin.segments();
    ASSERT_EQ(moved.size(), turned.size());
    for (size_t i : c.sides) {
      SCOPED_TRACE(i);
      // Exact equality holds only if the centre is added last, in one addition to the already
      // rounded turned point; adding it earlier could change the last bit.
      EXPECT_EQ(moved[i].start.x, centre.x + turned[i].start.x);
      EXPECT_EQ(moved[i].start.y, centre.y + turned[i].start.y);
      EXPECT_EQ(moved[i].end.x, centre.x + turned[i].end.x);
      EXPECT_EQ(moved[i].end.y, centre.y + turned[i].end.y);
    }
  }
}

TEST_F(Shapes, RoundedRectangleAlternatesSidesAndCornersFromTheRightSideUp) {
  for (double angle : {0.0, 30.0}) {
    SCOPED_TRACE(angle);
    SegmentRecorder recorder;
    draw_rectangle({0, 0}, 20, 10, 2, angle);
    const auto& s = recorder.segments();
    ASSERT_EQ(s.size(), 4u + 4 * 4);  // a corner of radius 2 gets the least: 4 chords
    const double co = std::cos(angle * 0.0174532), si = std::sin(angle * 0.0174532);
    auto turned = [&](double x, double y) { return Point{double(x * co - y * si), double(x * si + y * co)}; };
    // Half the height less the corner radius is 5 - 2 = 3, so the right side runs from -3 to 3.
    // Likewise the top side spans 10 - 2 = 8 either way.
    expect_near(s[0].start, turned(10, -3));
    expect_near(s[0].end, turned(10, 3));
    expect_near(s[5].start, turned(8, 5));  // top side, leftwards
    expect_near(s[5].end, turned(-8, 5));
    expect_near(s[10].start, turned(-10, 3));
    expect_near(s[15].start, turned(-8, -5));
    expect_chain(s);
    expect_near(s.back().end, s.front().start);
  }
}

TEST_F(Shapes, RoundedRectangleWithCornersTooSmallStillDrawsItsSides) {
  render_test::set_scene_window(100000);
  SegmentRecorder recorder;
  draw_rectangle({0, 0}, 2000, 1000, 1, 0);  // corners of 0.00001 of the screen
  EXPECT_EQ(recorder.segments().size(), 4u);
  // Each of the four corners is an arc of its own and reports its own refusal, while the four
  // sides are still drawn.
  EXPECT_EQ(log_lines(), Lines(4, "Error limit for a circular arc exceeded "));
}

TEST_F(Shapes, ArrowRunsBackFromItsTip) {
  const struct {
    double angle;
    Point left, right;
  } cases[] = {
      {0, {-2, 0.5}, {-2, -0.5}},
      {90, {-0.5, -2}, {0.5, -2}},
      {-180, {2, -0.5}, {2, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    SegmentRecorder recorder;
    // 2 is the length from tip to base and 1 the full width of the base, so at angle 0 the base
    // corners lie at x = -2, half a unit above and below the axis.
    draw_arrow({0, 0}, 2, 1, c.angle);
    const auto& s = recorder.segments();
    ASSERT_EQ(s.size(), 3u);
    expect_near(s[0].start, {0, 0});
    expect_near(s[0].end, c.left);
    expect_near(s[1].end, c.right);
    expect_near(s[2].end, {0, 0});
    expect_chain(s);
  }
}

TEST_F(Shapes, ClosedPolylineReturnsToItsFirstPoint) {
  const Point points[] = {{0, 0}, {10, 0}, {10, 10}};
  // The paths list both ends of each segment, so an inner vertex stands twice. The count, not the
  // array, decides how many points are used: with 2, the third point must not appear.
  const struct {
    int16_t count, closed;
    std::vector<Point> path;
  } cases[] = {
      {2, 1, {{0, 0}, {10, 0}, {10, 0}, {0, 0}}},  // once each way
      {2, 0, {{0, 0}, {10, 0}}},
      {3, 1, {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 0}}},
      {3, 0, {{0, 0}, {10, 0}, {10, 0}, {10, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " closed " << c.closed);
    SegmentRecorder recorder;
    draw_polyline(MARKER_NONE, c.closed, c.count, points);
    const std::vector<Point> path = recorder.ends();
    ASSERT_EQ(path.size(), c.path.size());
    for (size_t i = 0; i < path.size(); ++i) expect_near(path[i], c.path[i]);
  }
}

TEST_F(Shapes, PolylineMarksEachVertexAfterItsSegments) {
  const Point points[] = {{0, 0}, {10, 0}, {10, 10}};
  SegmentRecorder recorder;
  draw_polyline(MARKER_PLUS, 0, 3, points);
  const auto& s = recorder.segments();
  // Two segments for the open line, then two strokes for each of three plus signs. The line's
  // segments all come first, so vertex i has its strokes at 2 + 2i and 3 + 2i.
  ASSERT_EQ(s.size(), 2u + 3 * 2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    expect_near(s[2 + 2 * i].start, {points[i].x, points[i].y - 8});  // 0.008 of the screen
  }
}

TEST_F(Shapes, PolylineVertexMarkersAreSolidAndThinWhateverTheLine) {
  set_line_style(6);  // two pixels on, six off
  set_line_width(3);
  const Point points[] = {{-30, 0}, {30, 0}};
  draw_polyline(MARKER_PLUS, 0, 2, points);
  // The markers are drawn solid and thin without disturbing the style and width that were set.
  EXPECT_EQ(drawing_state().line_style, 6);
  EXPECT_EQ(drawing_state().line_width, 3);
  // world_to_device needs the scene's view as the current one, with its transform selected.
  render_test::use_scene_view();
  const DevicePoint v = world_to_device(points[1]);
  // The right arm of the plus at the last vertex, where the polyline does not reach.
  EXPECT_EQ(count_pixels(map_color(2), v.x + 1, v.y, v.x + 4, v.y), 4);
  // The rows on both sides of the arm stay dark, which shows it is one pixel thick; a width of 3
  // would light them.
  EXPECT_EQ(count_pixels(0, v.x + 1, v.y - 1, v.x + 4, v.y - 1), 4);
  EXPECT_EQ(count_pixels(0, v.x + 1, v.y + 1, v.x + 4, v.y + 1), 4);
}

// The cubic through four control points at t.
Point cubic(const Point* q, double t) {
  const double s = 1 - t;
  // The Bernstein weights, which add up to 1; at t = 0 only the first point counts and at t = 1
  // only the last.
  const double b[] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
  return {double(b[0] * q[0].x + b[1] * q[1].x + b[2] * q[2].x + b[3] * q[3].x),
          double(b[0] * q[0].y + b[1] * q[1].y + b[2] * q[2].y + b[3] * q[3].y)};
}

double distance_to_chords(const Point& p, const std::vector<Segment>& chords) {
  // With no chords the result stays infinite, so a curve that drew nothing fails the distance
  // checks.
  double nearest = INFINITY;
  for (const Segment& c : chords) {
    const double dx = double{c.end.x} - c.start.x, dy = double{c.end.y} - c.start.y;
    const double length2 = dx * dx + dy * dy;
    // The foot of the perpendicular from p as a fraction of the chord, clamped below to its ends.
    // A chord of no length would divide 0 by 0, so its start is used.
    double t = length2 > 0 ? ((p.x - c.start.x) * dx + (p.y - c.start.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(c.start.x + t * dx - p.x, c.start.y + t * dy - p.y));
  }
  return nearest;
}

TEST_F(Shapes, BezierPieceIsCutFinerTheLargerItShowsAndStaysWithinAQuarterPixel) {
  // Exactly four points on the heap, so reading a fifth would be caught.
  const std::vector<Point> points{{0, 0}, {10, 20}, {30, 20}, {40, 0}};
  std::vector<size_t> counts;
  for (double window_width : {1000.0, 62.5}) {
    SCOPED_TRACE(window_width);
    render_test::set_scene_window(window_width);
    const double pixel = window_width / 639.0;  // world units a pixel across
    SegmentRecorder recorder;
    render_bezier(4, points.data());
    const auto& s = recorder.segments();
    counts.push_back(s.size());
    expect_near(s.front().start, {0, 0}, 1e-6);
    expect_near(s.back().end, {40, 0}, 1e-6);
    expect_chain(s);
    // Checks 201 points of the true curve against the chords; 0.26 leaves a little slack over a
    // quarter of a pixel.
    for (int i = 0; i <= 200; ++i) EXPECT_LE(distance_to_chords(cubic(points.data(), i / 200.0), s), 0.26 * pixel);
  }
  // Sixteen times larger on the screen: four times the chords.
  EXPECT_NEAR(double(counts[1]) / counts[0], 4, 1);
}

TEST_F(Shapes, BezierChainSharesEndsBetweenPieces) {
  const std::vector<Point> points{{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}, {7, 7}};
  render_test::set_scene_window(10);
  SegmentRecorder recorder;
  render_bezier(8, points.data());  // two pieces; the eighth point starts no third
  const auto& s = recorder.segments();
  expect_chain(s);
  expect_near(s.back().end, {6, 0}, 1e-6);
  // The pieces use points 0 to 3 and 3 to 6. The joint is matched exactly, so a chord must end on
  // the control point (3, 0) itself.
  const auto joint = std::find_if(s.begin(), s.end(), [](const Segment& c) { return c.end.x == 3 && c.end.y == 0; });
  EXPECT_NE(joint, s.end());
  // No chord may have zero length, so the second piece must not draw its shared start again.
  for (const Segment& c : s) EXPECT_FALSE(c.start.x == c.end.x && c.start.y == c.end.y);
}

TEST_F(Shapes, BsplineOfFourPointsIsOnePieceThatMissesItsEnds) {
  const std::vector<Point> points{{0, 0}, {6, 12}, {12, 12}, {18, 0}};
  SegmentRecorder recorder;
  draw_bspline(4, points.data());
  const auto& s = recorder.segments();
  ASSERT_FALSE(s.empty());
  expect_near(s.front().start, {6, 10});  // (P0 + 4 P1 + P2) / 6
  expect_near(s.back().end, {12, 10});    // (P1 + 4 P2 + P3) / 6
  // At t = 0.5 the weights are 1, 23, 23 and 1 over 48, which gives x = 432 / 48 = 9 and y = 552 /
  // 48 = 11.5.
  EXPECT_LE(distance_to_chords({9, 11.5}, s), 0.26 * 1000 / 639.0);  // t = 0.5
  expect_chain(s);
}

TEST_F(Shapes, BsplineChordsGrowWithItsPointsNotWithTheirSquare) {
  std::vector<size_t> counts;
  for (int n : {100, 1000}) {
    std::vector<Point> points;
    // The pattern repeats every 35 points, so both curves are made of the same mix of pieces.
    for (int i = 0; i < n; ++i) points.push_back({double(i % 7) * 30 - 90, double(i % 5) * 40 - 80});
    SegmentRecorder recorder;
    render_bspline(static_cast<int16_t>(n), points.data());
    counts.push_back(recorder.segments().size());
    expect_chain(recorder.segments());
  }
  // 100 points make 97 pieces and 1000 make 997, a ratio of about 10.3; growth with the square
  // would give about 100.
  EXPECT_LT(counts[1], 12 * counts[0]);
  EXPECT_GT(counts[1], 8 * counts[0]);
}

TEST_F(Shapes, BsplinePiecesJoinWithoutGaps) {
  const std::vector<Point> points{{0, 0}, {6, 12}, {12, 12}, {18, 0}, {24, 6}, {30, 6}};
  render_test::set_scene_window(100);
  SegmentRecorder recorder;
  render_bspline(6, points.data());
  const auto& s = recorder.segments();
  ASSERT_GE(s.size(), 3u);  // three pieces
  expect_near(s.front().start, {6, 10});
  expect_chain(s);
  // The last three points give x = (18 + 96 + 30) / 6 = 24 and y = (0 + 24 + 6) / 6 = 5.
  expect_near(s.back().end, {double((18 + 4 * 24 + 30) / 6.0), 5});
}

TEST_F(Shapes, CurvesOfNonFiniteSizeAreNotCut) {
  // The plus sign turns each lambda into a plain function pointer, giving the list one element
  // type; that works only without captures.
  const auto cases = {
      +[] { render_arc({0, 0}, std::nanf(""), 0, 360); },
      +[] { render_arc({0, 0}, INF, 0, 360); },
      +[] { render_arc({0, 0}, 10, INF, 90); },
      +[] { render_arc({0, 0}, 10, 0, -INF); },
      +[] { render_arc({0, 0}, 10, std::nanf(""), 90); },
      +[] { render_ellipse({0, 0}, INF, 1, 0); },
      +[] { render_ellipse({0, 0}, 1, std::nanf(""), 0); },
      +[] { render_ellipse({0, 0}, 10, 1, INF); },
      +[] {  // a marker in a view whose window has grown infinitely wide
        // Kept last, because the window stays infinitely wide for anything drawn after it in this
        // test.
        current().renderer.current_view->window_width = INF;
        render_marker(MARKER_DISC, {0, 0});
      },
  };
  for (auto draw : cases) {
    SegmentRecorder recorder;
    draw();
    EXPECT_TRUE(recorder.segments().empty());
  }
  // Unlike a size that is too small, a size that is not finite is passed over without a report.
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Shapes, NonFiniteCoordinatesAndSizesNeverReachTheScreen) {
  const double nan = std::nanf("");
  // The lambdas cannot capture, so they call nanf themselves instead of using the local above.
  const auto cases = {
      +[] { render_rectangle({0, 0}, std::nanf(""), 10, 0, 0); },
      +[] { render_rectangle({0, 0}, 100, 50, INF, 0); },
      +[] { render_rectangle({std::nanf(""), 0}, 100, 50, 10, 30); },
      +[] { render_arrow({0, 0}, INF, 10, 0); },
      +[] { render_arrow({0, 0}, 50, 10, std::nanf("")); },
      +[] { render_arc({std::nanf(""), 0}, 100, 0, 360); },
      +[] { render_ellipse({0, INF}, 100, 50, 0); },
      +[] { render_marker(MARKER_DISC, {std::nanf(""), 0}); },
      +[] { render_marker(MARKER_BOX, {0, INF}); },
      +[] { render_stroke_text({0, 0}, "A", std::nanf(""), 80, 0); },
      +[] { render_stroke_text({-INF, 0}, "A", 80, 80, 0); },
      +[] { render_stroke_text({0, 0}, "A", 80, 80, INF); },
  };
  for (auto draw : cases) {
    draw();
    // Checks pixels rather than segments, so what matters is that nothing is lit, wherever the
    // shape is dropped.
    EXPECT_TRUE(lit_pixels().empty());
  }
  const Point polyline[] = {{0, 0}, {nan, 100}};
  render_polyline(MARKER_NONE, 1, 1, 2, polyline);
  const Point curve[] = {{0, 0}, {100, INF}, {200, 0}, {300, 100}};
  render_bezier(4, curve);
  render_bspline(4, curve);
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
