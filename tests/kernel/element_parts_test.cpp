// ELEMENT PARTS: the parts an element explodes into, handed over without being stored.
#include <gtest/gtest.h>

#include <vector>

#include "qv/pictor.hpp"
#include "qv/pictor_snap.hpp"
#include "support/fresh_store.hpp"

namespace pictor {
namespace {

using ElementParts = FreshStore;

// Gathers the parts of one element so that the tests can check them by index. The callback gets
// each part by reference and stores a copy, and the returned count must equal the number of calls
// made.
std::vector<ElementBody> parts_of(const ElementBody& element) {
  std::vector<ElementBody> parts;
  const int32_t n = element_parts(element, [&](const ElementBody& part) { parts.push_back(part); });
  EXPECT_EQ(n, int32_t(parts.size()));
  return parts;
}

// The header fields stay zero, as only the type and the geometry are filled in. x and y are the
// centre, not a corner.
ElementBody rect(double x, double y, double length, double width, double corner, double angle) {
  ElementBody b{};
  b.type = RECT;
  b.rect = {x, y, length, width, corner, angle};
  return b;
}

TEST_F(ElementParts, ARectangleGivesItsSidesAndItsRoundedCorners) {
  // From its lower right side counter-clockwise: 40 by 20 about (10, 5).
  const std::vector<ElementBody> square = parts_of(rect(10, 5, 40, 20, 0, 0));
  ASSERT_EQ(square.size(), 4u);
  // Half the length is 20 and half the width 10, so x runs from -10 to 30 and y from -5 to 15.
  // Each side starts where the one before it ended.
  const double ends[4][4] = {{30, -5, 30, 15}, {30, 15, -10, 15}, {-10, 15, -10, -5}, {-10, -5, 30, -5}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(square[k].type, LINE);
    EXPECT_EQ(square[k].line.x1, ends[k][0]);
    EXPECT_EQ(square[k].line.y1, ends[k][1]);
    EXPECT_EQ(square[k].line.x2, ends[k][2]);
    EXPECT_EQ(square[k].line.y2, ends[k][3]);
  }
  const std::vector<ElementBody> round = parts_of(rect(10, 5, 40, 20, 4, 0));
  ASSERT_EQ(round.size(), 8u);
  // With corner radius 4 the part after the right side is the upper right corner. Its centre lies
  // 4 inside both edges, at 30 - 4 = 26 and 15 - 4 = 11, and it turns 90 degrees from angle 0.
  EXPECT_EQ(round[1].type, ARC);
  EXPECT_EQ(round[1].arc.x, 26);
  EXPECT_EQ(round[1].arc.y, 11);
  EXPECT_EQ(round[1].arc.radius, 4);
  EXPECT_EQ(round[1].arc.start_angle, 0);
  EXPECT_EQ(round[1].arc.sweep_angle, 90);
}

TEST_F(ElementParts, APolylineGivesItsSegmentsAndALineNothing) {
  Point points[] = {{0, 0}, {10, 0}, {10, 10}};
  ElementBody polyline{};
  polyline.type = POLYLINE;
  polyline.polyline = {MARKER_NONE, 0, 3, points};
  const std::vector<ElementBody> segments = parts_of(polyline);
  // Three points of an open polyline give two segments; the second runs from (10, 0) to (10, 10).
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[1].line.x1, 10);
  EXPECT_EQ(segments[1].line.y2, 10);
  ElementBody line{};
  line.type = LINE;
  line.line = {0, 0, 1, 1};
  EXPECT_TRUE(parts_of(line).empty());
}

TEST_F(ElementParts, AnElementDrawElementWouldNotTakeIsRefused) {
  int calls = 0;
  // The length of -1 makes the rectangle invalid. The refusal comes before any part is handed
  // over, so the callback must not run even once, and the message names ELEMENT PARTS rather than
  // DRAW ELEMENT.
  EXPECT_EQ(element_parts(rect(0, 0, -1, 2, 0, 0), [&](const ElementBody&) { ++calls; }), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log_lines(), Lines{"Invalid element specified in ELEMENT PARTS "});
}

}  // namespace
}  // namespace pictor
