// Sextan's constructions on random, degenerate and non-finite points, radii and distances:
// nothing may crash, and a construction that reports success must have written finite results.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>

#include "fuzz/fuzz_bytes.hpp"
#include "qv/sextan.hpp"

using qv::Point;

namespace {

// Every checked output starts as NaN, so an output a construction forgets to write fails the
// finite check just as an overflowed one does. A start value of 0 would let the omission pass.
constexpr double UNWRITTEN = std::numeric_limits<double>::quiet_NaN();
const Point UNWRITTEN_POINT{UNWRITTEN, UNWRITTEN};

// The list holds copies of the outputs made at the call, so this must run after the construction
// has returned. The name is printed because the entries are unnamed lambdas.
void require_finite(const char* construction, int16_t result, std::initializer_list<double> outputs) {
  // A refusal (0) may leave its outputs as NaN; any other value counts as success.
  if (!result) return;
  for (double v : outputs) {
    if (!std::isfinite(v)) {
      std::fprintf(stderr, "%s reported success with a result that is not finite\n", construction);
      // Aborting makes the fuzzer stop and keep the input, also in builds where NDEBUG would
      // remove an assert.
      std::abort();
    }
  }
}

// Rounds a point to a few coordinates that coincide or line up more often than chance would
// have them, so degenerate figures come up.
Point figure_point(FuzzBytes& in) {
  // A byte below 160 gives a free point, which may hold NaN or infinities. Once the bytes are used
  // up, chance(160) reads 0 and is true, and point() then gives (0, 0).
  if (in.chance(160)) return in.point();
  // With five values per axis there are only 25 points, so repeats and lines such as (0,0), (1,1),
  // (2,2) are common. Bytes 200, 3, 8 give (2, 2): 200 is not below 160, and 3 and 8 both leave 3
  // modulo 5, which picks 2.
  static const double grid[] = {0, 1, -1, 2, 10};
  return {grid[in.below(5)], grid[in.below(5)]};
}

using Construction = std::function<void(FuzzBytes&)>;

// The driver picks an entry by its position, so adding, removing or moving one changes what saved
// inputs run. Changing the number of values an entry reads shifts all the calls after it.
const Construction CONSTRUCTIONS[] = {
    [](FuzzBytes& in) {
      double a, b, c;
      Point p = UNWRITTEN_POINT, q = UNWRITTEN_POINT;
      // The calls in this entry are run only to see that they return: their results are dropped,
      // since NaN arguments leave no finite answer to demand.
      sextan::line_coefficients(figure_point(in), figure_point(in), a, b, c);
      // Fresh numbers are used instead of a, b and c above, so all three can be 0, which describes
      // no line.
      sextan::line_from_coefficients(in.number(), in.number(), in.number(), p, q);
      sextan::distance_point_to_point(figure_point(in), figure_point(in));
      sextan::distance_point_to_equation(figure_point(in), in.number(), in.number(), in.number());
      sextan::distance_point_to_line(figure_point(in), figure_point(in), figure_point(in));
      sextan::side_of_equation(figure_point(in), in.number(), in.number(), in.number());
      sextan::side_of_line(figure_point(in), figure_point(in), figure_point(in));
    },
    [](FuzzBytes& in) {
      double a, b, c;
      sextan::angle_bisector(in.number(), in.number(), in.number(), in.number(), in.number(), in.number(),
                             figure_point(in), figure_point(in), a, b, c);
    },
    [](FuzzBytes& in) {
      double r1 = UNWRITTEN, r2 = UNWRITTEN;
      // The call has its own statement because C++ leaves the order of argument evaluation open:
      // nested in require_finite, r1 and r2 could be copied before they are written.
      const int16_t ok = sextan::solve_quadratic(in.number(), in.number(), in.number(), r1, r2);
      // Success vouches for both roots, so a double root has to be stored in r2 as well as r1.
      require_finite("solve_quadratic", ok, {r1, r2});
    },
    [](FuzzBytes& in) {
      Point o1, o2, f;
      sextan::parallel_line(figure_point(in), figure_point(in), in.number(), o1, o2);
      sextan::perpendicular_point(figure_point(in), figure_point(in), figure_point(in), f);
    },
    [](FuzzBytes& in) {
      Point t = UNWRITTEN_POINT;
      const int16_t ok =
          sextan::line_tangent_to_arc(figure_point(in), figure_point(in), in.number(), figure_point(in), t);
      require_finite("line_tangent_to_arc", ok, {t.x, t.y});
    },
    [](FuzzBytes& in) {
      Point t1 = UNWRITTEN_POINT, t2 = UNWRITTEN_POINT;
      const int16_t ok = sextan::line_tangent_to_two_arcs(figure_point(in), in.number(), figure_point(in),
                                                          in.number(), figure_point(in), figure_point(in), t1, t2);
      // Both tangent points must be complete: one coordinate left unwritten is enough to abort.
      require_finite("line_tangent_to_two_arcs", ok, {t1.x, t1.y, t2.x, t2.y});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      double r = UNWRITTEN;
      const int16_t ok =
          sextan::circle_through_three_points(figure_point(in), figure_point(in), figure_point(in), c, r);
      // Points in line have no circle through them. A division by their zero determinant would
      // give infinity or NaN, which passes only with a result of 0.
      require_finite("circle_through_three_points", ok, {c.x, c.y, r});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      const int16_t ok = sextan::circle_tangent_line_point(figure_point(in), figure_point(in), figure_point(in),
                                                           in.number(), figure_point(in), c);
      // The radius is an argument here, so only the centre is checked.
      require_finite("circle_tangent_line_point", ok, {c.x, c.y});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      double r = UNWRITTEN;
      const int16_t ok = sextan::circle_tangent_line_two_points(figure_point(in), figure_point(in), figure_point(in),
                                                                figure_point(in), figure_point(in), c, r);
      require_finite("circle_tangent_line_two_points", ok, {c.x, c.y, r});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      const int16_t ok = sextan::circle_tangent_two_lines(figure_point(in), figure_point(in), figure_point(in),
                                                          figure_point(in), in.number(), figure_point(in), c);
      require_finite("circle_tangent_two_lines", ok, {c.x, c.y});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      double r = UNWRITTEN;
      const int16_t ok =
          sextan::circle_tangent_two_lines_point(figure_point(in), figure_point(in), figure_point(in),
                                                 figure_point(in), figure_point(in), figure_point(in), c, r);
      require_finite("circle_tangent_two_lines_point", ok, {c.x, c.y, r});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      double r = UNWRITTEN;
      const int16_t ok = sextan::inscribed_circle(figure_point(in), figure_point(in), figure_point(in), c, r);
      // Three equal corners, which used-up input gives, have sides of length 0, and dividing by
      // their sum would be 0/0.
      require_finite("inscribed_circle", ok, {c.x, c.y, r});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      const int16_t ok = sextan::circle_tangent_two_arcs(figure_point(in), in.number(), figure_point(in),
                                                         in.number(), in.number(), figure_point(in), c);
      require_finite("circle_tangent_two_arcs", ok, {c.x, c.y});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      double r = UNWRITTEN;
      const int16_t ok = sextan::circle_tangent_two_arcs_point(figure_point(in), in.number(), figure_point(in),
                                                               in.number(), figure_point(in), figure_point(in), c, r);
      require_finite("circle_tangent_two_arcs_point", ok, {c.x, c.y, r});
    },
    [](FuzzBytes& in) {
      Point c = UNWRITTEN_POINT;
      const int16_t ok = sextan::circle_tangent_arc_line(figure_point(in), in.number(), figure_point(in),
                                                         figure_point(in), in.number(), figure_point(in), c);
      require_finite("circle_tangent_arc_line", ok, {c.x, c.y});
    },
    [](FuzzBytes& in) {
      Point o = UNWRITTEN_POINT;
      const int16_t ok =
          sextan::intersect_lines(figure_point(in), figure_point(in), figure_point(in), figure_point(in), o);
      // Parallel lines, such as (0,0)-(1,1) and (1,0)-(2,1), must not be reported as meeting at an
      // infinite point.
      require_finite("intersect_lines", ok, {o.x, o.y});
    },
    [](FuzzBytes& in) {
      Point o = UNWRITTEN_POINT;
      const int16_t ok = sextan::intersect_line_arc(figure_point(in), in.number(), figure_point(in),
                                                    figure_point(in), figure_point(in), o);
      require_finite("intersect_line_arc", ok, {o.x, o.y});
    },
    [](FuzzBytes& in) {
      Point o = UNWRITTEN_POINT;
      const int16_t ok = sextan::intersect_arcs(figure_point(in), in.number(), figure_point(in), in.number(),
                                                figure_point(in), o);
      require_finite("intersect_arcs", ok, {o.x, o.y});
    },
    [](FuzzBytes& in) {
      // The five calls overwrite the same point, which is never read.
      Point o;
      sextan::point_around_arc(figure_point(in), in.number(), in.number(), o);
      sextan::point_along_line(figure_point(in), figure_point(in), in.number(), figure_point(in), o);
      sextan::midpoint(figure_point(in), figure_point(in), o);
      sextan::point_at_slope(figure_point(in), in.number(), in.number(), o);
      sextan::point_at_angle(figure_point(in), in.number(), in.number(), o);
    },
    [](FuzzBytes& in) {
      Point vertex = UNWRITTEN_POINT, o = UNWRITTEN_POINT;
      const int16_t ok = sextan::bisector_offset_point(figure_point(in), figure_point(in), figure_point(in),
                                                       figure_point(in), in.number(), vertex, o);
      require_finite("bisector_offset_point", ok, {vertex.x, vertex.y, o.x, o.y});
    },
};

}  // namespace

// Each round uses at least the byte that picks the entry, so the loop ends after at most `size`
// rounds, and an empty input runs nothing. Bytes may run out inside an entry; it then finishes
// with zeros for its remaining arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  while (!in.used_up()) CONSTRUCTIONS[in.below(std::size(CONSTRUCTIONS))](in);
  return 0;
}
