// Sextan: the time of one call of each construction, over a table of ordinary inputs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "qv/sextan.hpp"

using namespace sextan;

namespace {

// One row of inputs for all constructions alike. Each lambda takes the points and radii it needs
// and may scale a radius to its purpose: r * 24 serves as an angle from 24 to just under 360.
struct Case {
  Point p[4];
  double r[3];
};

constexpr int CASES = 64;  // a power of two

// Points spread over a drawing, radii of a few units: most constructions have solutions.
const Case* cases() {
  // Built on the first call and then shared, so every construction meets the same 64 cases.
  static const std::array<Case, CASES> table = [] {
    std::array<Case, CASES> t{};
    uint32_t seed = 2024;
    auto uniform = [&](double lo, double hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<double>(seed >> 8) / 16777216.0;
    };
    for (Case& c : t) {
      for (Point& p : c.p) p = {uniform(-40, 40), uniform(-40, 40)};
      for (double& r : c.r) r = uniform(1, 15);
    }
    return t;
  }();
  return table.data();
}

// Where a construction writes its results; kept after each call, so the work behind them is done.
struct Results {
  Point a, b;
  double r;
};

// Registers one benchmark, so "midpoint" becomes sextan_midpoint_ns. The construction is captured
// by value, since the body runs from RunSpecifiedBenchmarks, after add has returned.
template <class Construction>
void add(const char* name, Construction construction) {
  benchmark::RegisterBenchmark((std::string("sextan_") + name + "_ns").c_str(), [construction](benchmark::State& state) {
    const Case* table = cases();
    Results out{};
    int i = 0;
    for (auto _ : state) {
      // Some constructions return nothing and so leave no value to keep. decltype looks at the
      // type without making the call, and the branch not taken is not instantiated for that
      // construction.
      if constexpr (std::is_void_v<decltype(construction(table[i], out))>) {
        construction(table[i], out);
      } else {
        benchmark::DoNotOptimize(construction(table[i], out));
      }
      // Without this the compiler could drop work whose outcome nothing reads.
      benchmark::DoNotOptimize(out);
      // Wraps by masking instead of dividing: 63 + 1 = 64, and 64 & 63 = 0. With a CASES that is
      // not a power of two some rows would be skipped.
      i = (i + 1) & (CASES - 1);
    }
    state.SetLabel("one call of a construction");
  });
}

void register_constructions() {
  add("parallel_line", [](const Case& c, Results& o) { parallel_line(c.p[0], c.p[1], c.r[0], o.a, o.b); });
  add("perpendicular_point", [](const Case& c, Results& o) { perpendicular_point(c.p[0], c.p[1], c.p[2], o.a); });
  add("line_tangent_to_arc",
      [](const Case& c, Results& o) { return line_tangent_to_arc(c.p[0], c.p[1], c.r[0], c.p[2], o.a); });
  add("line_tangent_to_two_arcs", [](const Case& c, Results& o) {
    return line_tangent_to_two_arcs(c.p[0], c.r[0], c.p[1], c.r[1], c.p[2], c.p[3], o.a, o.b);
  });
  add("circle_through_three_points",
      [](const Case& c, Results& o) { return circle_through_three_points(c.p[0], c.p[1], c.p[2], o.a, o.r); });
  add("circle_tangent_line_point", [](const Case& c, Results& o) {
    return circle_tangent_line_point(c.p[0], c.p[1], c.p[2], c.r[0] * 3, c.p[3], o.a);
  });
  add("circle_tangent_line_two_points", [](const Case& c, Results& o) {
    return circle_tangent_line_two_points(c.p[0], c.p[1], c.p[2], c.p[3], c.p[2], o.a, o.r);
  });
  add("circle_tangent_two_lines", [](const Case& c, Results& o) {
    return circle_tangent_two_lines(c.p[0], c.p[1], c.p[2], c.p[3], c.r[0], c.p[0], o.a);
  });
  add("circle_tangent_two_lines_point", [](const Case& c, Results& o) {
    const Point p{(c.p[0].x + c.p[2].x) / 2, (c.p[0].y + c.p[2].y) / 2};
    return circle_tangent_two_lines_point(c.p[0], c.p[1], c.p[2], c.p[3], p, p, o.a, o.r);
  });
  add("inscribed_circle",
      [](const Case& c, Results& o) { return inscribed_circle(c.p[0], c.p[1], c.p[2], o.a, o.r); });
  add("circle_tangent_two_arcs", [](const Case& c, Results& o) {
    return circle_tangent_two_arcs(c.p[0], c.r[0], c.p[1], c.r[1], c.r[2] * 4, c.p[2], o.a);
  });
  add("circle_tangent_two_arcs_point", [](const Case& c, Results& o) {
    return circle_tangent_two_arcs_point(c.p[0], c.r[0], c.p[1], c.r[1], c.p[2], c.p[3], o.a, o.r);
  });
  add("circle_tangent_arc_line", [](const Case& c, Results& o) {
    return circle_tangent_arc_line(c.p[0], c.r[0], c.p[1], c.p[2], c.r[1], c.p[3], o.a);
  });
  add("intersect_lines",
      [](const Case& c, Results& o) { return intersect_lines(c.p[0], c.p[1], c.p[2], c.p[3], o.a); });
  add("intersect_line_arc", [](const Case& c, Results& o) {
    return intersect_line_arc(c.p[0], c.r[0] * 3, c.p[1], c.p[2], c.p[3], o.a);
  });
  // Tripled, the radii run from 3 to 45: the centres can lie up to 80 apart along each axis, and
  // circles of 1 to 15 would meet less often.
  add("intersect_arcs", [](const Case& c, Results& o) {
    return intersect_arcs(c.p[0], c.r[0] * 3, c.p[1], c.r[1] * 3, c.p[2], o.a);
  });
  add("point_around_arc", [](const Case& c, Results& o) { point_around_arc(c.p[0], c.r[0], c.r[1] * 24, o.a); });
  add("point_along_line",
      [](const Case& c, Results& o) { point_along_line(c.p[0], c.p[1], c.r[0], c.p[2], o.a); });
  add("midpoint", [](const Case& c, Results& o) { midpoint(c.p[0], c.p[1], o.a); });
  // Subtracting 8 turns the range 1 to 15 into slopes from -7 to 7, so falling and rising lines
  // both occur.
  add("point_at_slope", [](const Case& c, Results& o) { point_at_slope(c.p[0], c.r[0] - 8, c.r[1], o.a); });
  add("point_at_angle", [](const Case& c, Results& o) { point_at_angle(c.p[0], c.r[0] * 24, c.r[1], o.a); });
  add("bisector_offset_point", [](const Case& c, Results& o) {
    return bisector_offset_point(c.p[0], c.p[1], c.p[2], c.p[3], c.r[0], o.a, o.b);
  });
}

// The editing calls, on the same inputs taken as segments, circles and a rectangle.
void register_edits() {
  // Static because the lambdas run after this function has returned. The edits that write to these
  // leave Results unused, and several benchmarks share them, so a call can find what an earlier
  // one left.
  static std::vector<Edge> pieces;
  static std::vector<Point> outline;
  static Corner corner;
  add("edit_offset_polyline", [](const Case& c, Results&) {
    const Point q = c.p[0];
    // Sides of 4 to 60, with the corners listed in order around the rectangle from q. The list is
    // built inside the timed call, so its cost is part of the figure.
    const double w = c.r[0] * 4, h = c.r[1] * 4;
    return offset_polyline({q, {q.x + w, q.y}, {q.x + w, q.y + h}, {q.x, q.y + h}}, true, c.r[2],
                           c.p[1], outline);
  });
  add("edit_trim_edge", [](const Case& c, Results&) {
    return trim_edge(segment_edge(c.p[0], c.p[1]),
                     {circle_edge(c.p[2], c.r[0] * 3), segment_edge(c.p[2], c.p[3])}, c.p[1],
                     pieces);
  });
  add("edit_extend_edge", [](const Case& c, Results& o) {
    Edge out;
    const EditStatus status =
        extend_edge(segment_edge(c.p[0], c.p[1]),
                    {circle_edge(c.p[2], c.r[0] * 3), segment_edge(c.p[2], c.p[3])}, c.p[1], out);
    // The edge is local to the lambda, so its end is copied to o.a, which add then keeps from
    // being optimised away.
    o.a = out.b;
    return status;
  });
  add("edit_break_edge", [](const Case& c, Results&) {
    return break_edge(circle_edge(c.p[0], c.r[0]), c.p[1], c.p[2], pieces);
  });
  add("edit_fillet_lines", [](const Case& c, Results&) {
    // The radius is cut to between 0.25 and 3.75, so that segments with random ends more often
    // have room for the fillet.
    return fillet_edges(segment_edge(c.p[0], c.p[1]), c.p[1], segment_edge(c.p[2], c.p[3]), c.p[3],
                        c.r[0] / 4, corner);
  });
  add("edit_fillet_line_circle", [](const Case& c, Results&) {
    return fillet_edges(segment_edge(c.p[0], c.p[1]), c.p[1], circle_edge(c.p[2], c.r[0] * 3),
                        c.p[3], c.r[1] / 4, corner);
  });
  add("edit_chamfer_edges", [](const Case& c, Results&) {
    return chamfer_edges(segment_edge(c.p[0], c.p[1]), c.p[1], segment_edge(c.p[2], c.p[3]), c.p[3],
                         c.r[0] / 4, c.r[1] / 4, corner);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Both calls must come before RunSpecifiedBenchmarks, which runs what is registered by then.
  register_constructions();
  register_edits();
  benchmark::Initialize(&argc, argv);
  // Initialize takes out the flags it knows; anything left over is reported and ends the program
  // with 1 before a measurement is made.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
