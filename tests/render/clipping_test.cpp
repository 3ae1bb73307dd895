// Segments clipped to a window in world coordinates.
#include <gtest/gtest.h>

#include <functional>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "render/scene.hpp"
#include "support/fresh_store.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

// clip_segment moves p and q in place and returns whether anything is left. The window is the
// square from 0 to 10 on both axes. Pairs run both ways check that p stays the start: from {15, 5}
// to {-5, 5} it must give {10, 5} first.
TEST(ClipSegment, KeepsThePartInsideTheWindowInTheSegmentsDirection) {
  struct Case {
    const char* what;
    Point p, q;
    bool visible;
    Point clipped_p, clipped_q;
  };
  // The expected ends follow from the line itself. {4, 14} to {14, 4} keeps x + y = 18, so it
  // meets the top at {8, 10} and the right side at {10, 8}; {8, 14} to {14, 8} keeps x + y = 22
  // and misses the corner, where the sum is 20. The far cases need care with magnitude: beyond
  // about 1.3e154 the product of two coordinates overflows a double, though the crossing itself is
  // small.
  const Case cases[] = {
      {"inside", {1, 2}, {3, 4}, true, {1, 2}, {3, 4}},
      {"ends on the edges", {0, 5}, {10, 5}, true, {0, 5}, {10, 5}},
      {"crosses left to right", {-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},
      {"crosses right to left", {15, 5}, {-5, 5}, true, {10, 5}, {0, 5}},
      {"starts inside, leaves at the top", {5, 5}, {5, 20}, true, {5, 5}, {5, 10}},
      {"comes in from below", {5, -20}, {5, 5}, true, {5, 0}, {5, 5}},
      {"diagonal through two corners", {-5, -5}, {15, 15}, true, {0, 0}, {10, 10}},
      {"diagonal through two corners, backwards", {15, 15}, {-5, -5}, true, {10, 10}, {0, 0}},
      {"starts in the upper right corner region", {12, 14}, {2, 4}, true, {8, 10}, {2, 4}},
      {"cuts the top and the right edge", {4, 14}, {14, 4}, true, {8, 10}, {10, 8}},
      {"cuts the top and the right edge, backwards", {14, 4}, {4, 14}, true, {10, 8}, {8, 10}},
      {"passes the upper right corner outside", {8, 14}, {14, 8}, false, {}, {}},
      {"wholly left", {-5, 1}, {-1, 9}, false, {}, {}},
      {"wholly above", {1, 11}, {9, 30}, false, {}, {}},
      {"far end beyond the upper right corner", {0, 0}, {1e20, 1e20}, true, {0, 0}, {10, 10}},
      {"far start beyond the upper right corner", {1e20, 1e20}, {0, 0}, true, {10, 10}, {0, 0}},
      {"far end leaves at the top", {5, 5}, {1e25, 2e25}, true, {5, 5}, {7.5, 10}},
      {"both ends far, through the window", {-1e20, -1e20}, {1e20, 1e20}, true, {0, 0}, {10, 10}},
      {"both ends far, nearly level", {-1e30, 5}, {1e30, 6}, true, {0, 5.5}, {10, 5.5}},
      {"far end at 3e38", {2, 3}, {-3e38, 3e38}, true, {2, 3}, {0, 5}},
      {"far end near the largest double", {2, 3}, {-1.5e308, 1.5e308}, true, {2, 3}, {0, 5}},
      {"both ends beyond 1e154, through the window", {-1e300, -1e300}, {1e300, 1e300}, true, {0, 0}, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point p = c.p, q = c.q;
    ASSERT_EQ(clip_segment(p, q, {0, 0}, {10, 10}), c.visible);
    // A rejected segment has no defined ends to compare, so its last two points in the table are
    // only fillers.
    if (!c.visible) continue;
    EXPECT_NEAR(p.x, c.clipped_p.x, 1e-5);
    EXPECT_NEAR(p.y, c.clipped_p.y, 1e-5);
    EXPECT_NEAR(q.x, c.clipped_q.x, 1e-5);
    EXPECT_NEAR(q.y, c.clipped_q.y, 1e-5);
  }
}

// Ends far outside the window give the pixels of the same line with near ends.
class FarEnds : public FreshStore {};

TEST_F(FarEnds, DrawTheSameLineAsNearEnds) {
  struct Case {
    const char* what;
    Point far_start, far_end, near_start, near_end;
  };
  // Each near pair lies on the line of its far pair: 1.5e38 / 3e38 and 400 / 800 are both a slope
  // of 0.5. A new case must keep that ratio, or the pixels differ for a reason that is not
  // clipping.
  const Case cases[] = {
      {"end at 1e20", {0, 0}, {1e20, 1e20}, {0, 0}, {400, 400}},
      {"end at 3e38", {0, 0}, {3e38, 1.5e38}, {0, 0}, {800, 400}},
      {"end near the largest double", {0, 0}, {1.6e308, 0.8e308}, {0, 0}, {800, 400}},
      {"start at -1e30", {-1e30, -1e30}, {0, 0}, {-400, -400}, {0, 0}},
      {"both ends far", {-1e20, 1e20}, {1e20, -1e20}, {-400, 400}, {400, -400}},
      {"both ends far, level", {-1e30, 10}, {1e30, 10}, {-600, 10}, {600, 10}},
  };
  // Every call starts from a fresh store, so the pixels returned belong to this one segment and
  // not to the one drawn before.
  auto pixels_of = [](Point a, Point b) {
    fresh_store();
    render_test::open_scene(1000);
    draw_segment(a, b);
    return lit_pixels();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels expected = pixels_of(c.near_start, c.near_end);
    // Two blank screens would compare equal, so the near line must show something before the
    // comparison means anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(pixels_of(c.far_start, c.far_end), expected);
  }
}

// An element wholly inside the window reaches the device without clipping, its chords gathered
// into polylines; a repair clips each chord and draws it alone. Both set the same pixels.
class InsideTheWindow : public ScreenStore {
 protected:
  // What the view shows, drawn anew through a repair of its whole window.
  static Pixels redrawn_by_a_repair() {
    View* v = find_view("V");
    // The viewport is blanked first; otherwise pixels left from the first drawing would hide
    // anything the repair failed to draw.
    device_fill_rectangle(v->viewport_min, v->viewport_max, v->background, 0);
    repair_view(v, {v->window_min.x, v->window_min.y, v->window_max.x, v->window_max.y});
    return lit_pixels();
  }
};

TEST_F(InsideTheWindow, AnElementSetsWhatItsChordsClippedOneByOneSet) {
  // The step from {-10, 15.5} to {-9.7, 15.9} is much shorter than its neighbours, so a very short
  // side is covered too.
  const Point polyline[] = {{-30, -20}, {-10, 15.5}, {-9.7, 15.9}, {25, -5}, {30, 30}};
  const Point bezier[] = {{-35, -30}, {-10, 30}, {10, -30}, {35, 30}};
  const struct {
    const char* what;
    std::function<void()> draw;
  } cases[] = {
      {"a circle", [] { draw_circle({1.5, -2.25}, 17.3); }},
      {"a small circle", [] { draw_circle({-20.1, 10.7}, 0.9); }},
      {"a dashed arc",
       [] {
         set_line_style(2);
         draw_arc({-3, 4}, 20, 30, 250);
       }},
      {"a wide circle",
       [] {
         set_line_width(3);
         draw_circle({0, 0}, 9.5);
       }},
      {"an ellipse", [] { draw_ellipse({2, 1}, 25, 10, 30); }},
      {"a rounded rectangle", [] { draw_rectangle({0, 0}, 40, 20, 5, 15); }},
      {"an arrow", [] { draw_arrow({10, 10}, 8, 5, 120); }},
      {"a closed polyline", [&] { draw_polyline(MARKER_NONE, 1, 5, polyline); }},
      {"a Bezier curve", [&] { draw_bezier(bezier); }},
      {"markers",
       [] {
         // The kind number also sets the position, so the three markers stand apart from one
         // another.
         for (int16_t kind : {MARKER_PLUS, MARKER_STAR, MARKER_CIRCLE_PLUS}) draw_marker(kind, {kind * 9.3, -kind * 4.1});
       }},
      {"a stroke text", [] { draw_text(1, {-30, 0}, "Qv 8", 6, 4, 20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    // The framework ran SetUp once before the test body, but fresh_store has since replaced that
    // state, so each case needs its view opened again before it draws.
    SetUp();
    c.draw();
    // These pixels must be read before the repair below, which wipes the viewport.
    const Pixels gathered = lit_pixels();
    EXPECT_FALSE(gathered.empty());
    EXPECT_EQ(redrawn_by_a_repair(), gathered);
  }
}
