// Segments clipped to a window in world coordinates.
#include <gtest/gtest.h>

#include "render/render.hpp"

using namespace pictor;

TEST(ClipSegment, KeepsThePartInsideTheWindowInTheSegmentsDirection) {
  struct Case {
    const char* what;
    Point p, q;
    bool visible;
    Point clipped_p, clipped_q;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point p = c.p, q = c.q;
    ASSERT_EQ(clip_segment(p, q, {0, 0}, {10, 10}), c.visible);
    if (!c.visible) continue;
    EXPECT_NEAR(p.x, c.clipped_p.x, 1e-5);
    EXPECT_NEAR(p.y, c.clipped_p.y, 1e-5);
    EXPECT_NEAR(q.x, c.clipped_q.x, 1e-5);
    EXPECT_NEAR(q.y, c.clipped_q.y, 1e-5);
  }
}
