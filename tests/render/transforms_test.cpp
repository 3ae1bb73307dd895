// Placements: composing, inverting, reading back scale and angle, and moving element copies.
#include <cmath>

#include <gtest/gtest.h>

#include "render/render.hpp"

using namespace pictor;

namespace {

// Degrees and radians convert through the library's inexact constants, so placements are
// right to about 1e-4 and angles read back to about 2e-3 degrees.
constexpr double POSITION = 1e-4;
constexpr double ANGLE = 2e-3;

// Covers all six stored entries: the first two rows hold the turn and scale, the last the
// translation.
void expect_near(const Transform& actual, const Transform& expected) {
  const double a[] = {actual.m00, actual.m01, actual.m10, actual.m11, actual.m20, actual.m21};
  const double e[] = {expected.m00, expected.m01, expected.m10, expected.m11, expected.m20, expected.m21};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], e[i], POSITION) << "entry " << i;
}

// Takes the angle in degrees. With the reference point at the origin, a point is scaled and turned
// about the origin and then moved by position, so position is where the origin lands.
Transform placement(double angle, double scale, Point position) {
  ElementBody ref{};
  ref.type = REF;
  set_reference_transform(ref, {0, 0}, position, angle, scale);
  return ref.ref.transform;
}

}  // namespace

TEST(ComposeTransform, AppliesTheFirstThenTheSecond) {
  const Transform a = placement(90, 1, {1, 0});
  const Transform b = placement(0, 2, {10, 20});
  Transform r;
  // The order matters: b before a would take (1, 0) to (12, 20), turn that to (-20, 12) and end at
  // (-19, 12).
  compose_transform(r, a, b);
  Point p{1, 0};
  transform_point(p, r);
  // (1, 0) turns to (0, 1), moves to (1, 1), doubles to (2, 2) and moves to (12, 22).
  EXPECT_NEAR(p.x, 12, POSITION);
  EXPECT_NEAR(p.y, 22, POSITION);
}

TEST(ComposeTransform, WritesIntoEitherOperandAsIntoAFreshOne) {
  const Transform a = placement(30, 1.5, {3, -4});
  const Transform b = placement(-70, 0.5, {-2, 7});
  Transform fresh;
  compose_transform(fresh, a, b);
  Transform into_a = a;
  // The destination is also an operand here, and the second operand below, so a result written
  // entry by entry before all inputs were read would differ from the fresh one.
  compose_transform(into_a, into_a, b);
  Transform into_b = b;
  compose_transform(into_b, a, into_b);
  expect_near(into_a, fresh);
  expect_near(into_b, fresh);
}

TEST(ComposeTransform, StoresTheCarriedTranslationBeforeAddingTheSecondOne) {
  // Row 2 of A carried by the shear B is 1 + 2^-53, which is stored as 1 (a tie, to even);
  // adding B's 2^-54 then stays 1. Rounded once, the whole sum would be 1 + 2^-52.
  const Transform a{1, 0, 0, 1, 1, std::ldexp(1.0, -53)};
  const Transform b{1, 0, 1, 1, std::ldexp(1.0, -54), 0};
  Transform r;
  compose_transform(r, a, b);
  EXPECT_EQ(r.m20, 1.0);
  // The shear feeds y into x only, so the y translation is 1 * 0 + 2^-53 * 1 + 0 and comes through
  // unchanged.
  EXPECT_EQ(r.m21, std::ldexp(1.0, -53));
}

TEST(InvertTransform, InvertsOrRefusesANearlySingularPlacement) {
  // The sevens show whether a refusal leaves the destination untouched.
  Transform d{7, 7, 7, 7, 7, 7};
  // The determinant is 0.001 * 0.001 = 1e-6, too small to be inverted.
  EXPECT_FALSE(invert_transform(d, {0.001, 0, 0, 0.001, 5, 5}));
  expect_near(d, {7, 7, 7, 7, 7, 7});
  ASSERT_TRUE(invert_transform(d, {2, 0, 0, 2, 4, 6}));
  // Undoing a doubling and a move by (4, 6) halves the scale and moves by -4 / 2 = -2 and -6 / 2 =
  // -3.
  expect_near(d, {0.5, 0, 0, 0.5, -2, -3});

  const Transform m = placement(123, 3, {5, -8});
  Transform inverse, both;
  ASSERT_TRUE(invert_transform(inverse, m));
  compose_transform(both, m, inverse);
  expect_near(both, IDENTITY_TRANSFORM);
}

TEST(DecomposeTransform, ReadsBackScaleAndSignedAngle) {
  struct Case {
    double angle, scale, expected_angle;
  };
  // 210 degrees reads back as 210 - 360 = -150, so an angle may return in another form than it was
  // given.
  for (const Case& c : {Case{30, 2, 30}, Case{210, 2, -150}, Case{0, 0.5, 0}, Case{-90, 3, -90}}) {
    SCOPED_TRACE(c.angle);
    double scale = 0, angle = 0;
    decompose_transform(placement(c.angle, c.scale, {1, 1}), scale, angle);
    EXPECT_NEAR(scale, c.scale, POSITION);
    EXPECT_NEAR(angle, c.expected_angle, ANGLE);
  }
}

TEST(DecomposeTransform, GivesZeroScaleAndAngleWhenTheXAxisCollapses) {
  // Starting from -1 proves that both results are written, not merely left alone.
  double scale = -1, angle = -1;
  // Only the x axis is zero; the y axis still has length 1 and must not lend its scale.
  decompose_transform({0, 0, 0, 1, 5, 5}, scale, angle);
  EXPECT_EQ(scale, 0);
  EXPECT_EQ(angle, 0);
}

TEST(TransformElement, PlacesCopiesAndLeavesTheStoredPointsAlone) {
  const Transform m = placement(90, 2, {10, 0});
  ElementBody arc{};
  arc.type = ARC;
  arc.arc = {1, 0, 1, 10, 45};
  transform_element(arc, m);
  // The centre (1, 0) doubles to (2, 0), turns to (0, 2) and moves to (10, 2). The start angle
  // gains the 90 degrees of the turn, while the sweep, being a difference of angles, stays 45.
  EXPECT_NEAR(arc.arc.x, 10, POSITION);
  EXPECT_NEAR(arc.arc.y, 2, POSITION);
  EXPECT_NEAR(arc.arc.radius, 2, POSITION);
  EXPECT_NEAR(arc.arc.start_angle, 100, ANGLE);
  EXPECT_EQ(arc.arc.sweep_angle, 45);

  Point stored[2] = {{1, 0}, {0, 1}};
  ElementBody line{};
  line.type = POLYLINE;
  line.polyline = {MARKER_NONE, 0, 2, stored};
  transform_element(line, m);
  // The body holds only a pointer to its points, so the transformed ones need storage of their
  // own; writing through the pointer would change the stored element.
  EXPECT_NE(line.polyline.points, stored);
  EXPECT_NEAR(line.polyline.points[0].x, 10, POSITION);
  EXPECT_NEAR(line.polyline.points[0].y, 2, POSITION);
  // (0, 1) doubles to (0, 2), turns to (-2, 0) and moves to (8, 0).
  EXPECT_NEAR(line.polyline.points[1].x, 8, POSITION);
  EXPECT_NEAR(line.polyline.points[1].y, 0, POSITION);
  EXPECT_EQ(stored[0].x, 1);
  EXPECT_EQ(stored[1].y, 1);
}

TEST(TransformElement, ScalesAndTurnsOnlyStrokeText) {
  const Transform m = placement(30, 2, {0, 0});
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ElementBody text{};
    text.type = TEXT;
    text.text.x = 1;
    text.text.text_mode = mode;
    text.text.text_height = 1;
    text.text.text_width = 0.75;
    transform_element(text, m);
    // The position is transformed in both modes; only the height and angle below depend on the
    // mode.
    EXPECT_NEAR(text.text.x, 2 * std::cos(30 * 0.0174532), POSITION);
    EXPECT_EQ(text.text.text_height, mode == 1 ? 2 : 1);
    EXPECT_NEAR(text.text.angle, mode == 1 ? 30 : 0, ANGLE);
  }
}
