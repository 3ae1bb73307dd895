// Every function with a result code refuses input it cannot build on, rather than trapping or
// answering with points that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "qv/sextan.hpp"

namespace {

using sextan::Point;

// One call expected to be refused, held as a closure so that a table can list calls with different
// signatures. The label appears in the failure message. Closures that capture the output variables
// by reference stay valid because the table is run before the test body that owns those variables
// returns.
struct Case {
  const char* what;
  std::function<int16_t()> call;
};

// Runs the table and demands the code 0 from each entry. The points and radii are not looked at,
// which is why the cases of a test can share the same output variables and leave the radii
// uninitialised.
void expect_all_refused(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The trace lasts for one pass of the loop, so a failure names its own case.
    SCOPED_TRACE(c.what);
    // An EXPECT rather than an ASSERT, so that one accepted input does not hide the cases after
    // it.
    EXPECT_EQ(c.call(), 0);
  }
}

// Passing s twice gives a line whose direction is (0, 0), so there is no normal to offset along
// and no length to divide by. The calls that take two lines appear with the first or the second
// one collapsed, since a check on one line says nothing about the other.
TEST(DegenerateInput, ALineOfTwoEqualPointsHasNoConstruction) {
  const Point s{2, 2}, x0{0, 0}, x1{10, 0};
  Point o, v;
  double r;
  using namespace sextan;
  expect_all_refused({
      {"circle tangent to a line through a point",
       [&] { return circle_tangent_line_point(s, s, {1, 5}, 1, x0, o); }},
      {"circle tangent to a line through two points",
       [&] { return circle_tangent_line_two_points(s, s, {1, 5}, {3, 5}, x0, o, r); }},
      {"circle tangent to two lines, first degenerate",
       [&] { return circle_tangent_two_lines(s, s, x0, x1, 1, {1, 1}, o); }},
      {"circle tangent to two lines, second degenerate",
       [&] { return circle_tangent_two_lines(x0, x1, s, s, 1, {1, 1}, o); }},
      {"circle tangent to two lines through a point",
       [&] { return circle_tangent_two_lines_point(x0, x1, s, s, {1, 1}, x0, o, r); }},
      {"circle tangent to two lines through a point, first degenerate",
       [&] { return circle_tangent_two_lines_point(s, s, x0, x1, {1, 1}, x0, o, r); }},
      {"circle tangent to a circle and a line",
       [&] { return circle_tangent_arc_line(x0, 1, s, s, 1, {1, 1}, o); }},
      {"intersection of lines", [&] { return intersect_lines(s, s, x0, x1, o); }},
      {"intersection of a line and a circle",
       [&] { return intersect_line_arc(s, 5, s, s, x0, o); }},
      {"bisector offset point", [&] { return bisector_offset_point(s, s, x0, x1, 1, v, o); }},
  });
}

// NaN compares false with everything, so a guard of the form "if (d < limit) return 0" lets it
// through. These cases pass it once as a coefficient, a radius or a point, with the remaining
// arguments finite.
TEST(DegenerateInput, ANumberThatIsNotOneGivesNoResult) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Just the x of n is NaN. Its y is an ordinary 1, so a test of y alone would not notice the
  // point.
  const Point n{nan, 1}, x0{0, 0}, x1{10, 0};
  Point o, v;
  double r, r2;
  using namespace sextan;
  expect_all_refused({
      {"quadratic", [&] { return solve_quadratic(1, nan, 1, r, r2); }},
      {"tangent to a circle", [&] { return line_tangent_to_arc(n, x0, 1, x1, o); }},
      {"tangent to two circles",
       [&] { return line_tangent_to_two_arcs(x0, 1, n, 1, x0, x1, o, v); }},
      {"circle through three points", [&] { return circle_through_three_points(x0, x1, n, o, r); }},
      {"circle tangent to a line through a point",
       [&] { return circle_tangent_line_point(x0, x1, n, 1, x0, o); }},
      {"circle tangent to a line through two points",
       [&] { return circle_tangent_line_two_points(x0, x1, {1, 5}, n, x0, o, r); }},
      {"circle tangent to two lines",
       [&] { return circle_tangent_two_lines(x0, x1, x0, {0, 5}, nan, x1, o); }},
      {"circle tangent to two lines through a point",
       [&] { return circle_tangent_two_lines_point(x0, x1, x0, {0, 5}, n, x1, o, r); }},
      {"inscribed circle", [&] { return inscribed_circle(x0, x1, n, o, r); }},
      {"circle tangent to two circles",
       [&] { return circle_tangent_two_arcs(x0, 1, x1, 1, nan, x0, o); }},
      {"circle tangent to two circles through a point",
       [&] { return circle_tangent_two_arcs_point(x0, 1, x1, 1, n, x0, o, r); }},
      {"circle tangent to a circle and a line",
       [&] { return circle_tangent_arc_line(n, 1, x0, x1, 1, x1, o); }},
      {"intersection of lines", [&] { return intersect_lines(x0, x1, n, {5, 5}, o); }},
      {"intersection of a line and a circle",
       [&] { return intersect_line_arc(n, 5, x0, x1, x0, o); }},
      {"intersection of circles", [&] { return intersect_arcs(x0, 5, x1, nan, x0, o); }},
      {"bisector offset point", [&] { return bisector_offset_point(x0, x1, n, {5, 5}, 1, v, o); }},
  });
}

// The inputs here are finite and the figures are not strictly degenerate, but the exact answer
// lies above the largest double, about 1.8e308. A check of the inputs alone would accept them; the
// computed result has to be judged too.
TEST(DegenerateInput, AResultBeyondTheDoubleRangeIsNoResult) {
  Point o;
  double r;
  using namespace sextan;
  expect_all_refused({
      {"circle through three nearly collinear far points",
       [&] {
         // The sides are about 1e150, 1e150 and 2e150, and twice the triangle's area is 1e150 ×
         // 1e-150 = 1. The radius, the product of the sides over four times the area, is then
         // about 2e450 / 2 = 1e450.
         return circle_through_three_points({0, 0}, {1e150, 0}, {2e150, 1e-150}, o, r);
       }},
      {"intersection of nearly parallel far lines",
       [&] {
         // 1 + 0x1p-52 is the next double above 1, so the second line rises by about 2.2e-16 over
         // a run of 1e300. It would meet y = 0 near x = -4.5e315. The cross product of the
         // directions is about 2.2e284, so a test for exactly parallel lines does not catch this.
         return intersect_lines({0, 0}, {1e300, 0}, {0, 1}, {1e300, 1 + 0x1p-52}, o);
       }},
  });
}

// The constructions that measure only distances from a centre take a negative radius as its
// absolute value, as their documentation says: the same answers, bit for bit.
TEST(DegenerateInput, ANegativeRadiusActsAsItsAbsoluteValueWhereOnlyDistancesCount) {
  using namespace sextan;
  // Result code and points of one call. Constructions that give a single point leave b at the
  // zeros it was initialised with, so the comparisons of b below hold for them too.
  struct Answer {
    int16_t found;
    Point a, b;
  };
  // Hides the Case at the top of the file inside this test: the call here takes the radius and
  // hands back the points as well as the code.
  struct Case {
    const char* what;
    std::function<Answer(double r)> call;
  };
  const std::vector<Case> cases = {
      {"tangent from a point", [](double r) {
         Answer x{};
         x.found = line_tangent_to_arc({10, 1}, {0, 0}, r, {0, 10}, x.a);
         return x;
       }},
      {"tangent to two circles, inner", [](double r) {
         Answer x{};
         // Both radii change sign together, 5 and 3 against -5 and -3. Rounding to nearest is
         // symmetric about 0, so 0.6 * -5 is exactly the negative of 0.6 * 5 and the exact
         // comparison below is fair.
         x.found = line_tangent_to_two_arcs({0, 0}, r, {20, 0}, 0.6 * r, {2, -6}, {18, 4}, x.a, x.b);
         return x;
       }},
      {"line and circle", [](double r) {
         Answer x{};
         x.found = intersect_line_arc({1, 2}, r, {-10, 3}, {10, 4}, {10, 0}, x.a);
         return x;
       }},
      {"two circles", [](double r) {
         Answer x{};
         // With r = 5 the radii are 5 and 4 and the centres are about 6.08 apart, between 1 and 9,
         // so the circles do cross.
         x.found = intersect_arcs({0, 0}, r, {6, 1}, 0.8 * r, {0, -10}, x.a);
         return x;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer positive = c.call(5), negative = c.call(-5);
    // Without a found answer for the positive radius the comparisons would say nothing about the
    // construction, so the test stops here.
    ASSERT_EQ(positive.found, 1);
    EXPECT_EQ(negative.found, 1);
    // Compared with no tolerance: dropping the sign of the radius must not alter even the last
    // digit.
    EXPECT_EQ(negative.a.x, positive.a.x);
    EXPECT_EQ(negative.a.y, positive.a.y);
    EXPECT_EQ(negative.b.x, positive.b.x);
    EXPECT_EQ(negative.b.y, positive.b.y);
  }
}

}  // namespace
