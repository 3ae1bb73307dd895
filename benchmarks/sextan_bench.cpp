// Sextan: the time of one call of each construction, over a table of ordinary inputs.
#include <benchmark/benchmark.h>

#include <string>

#include "geometry/sextan.hpp"

using namespace sextan;

namespace {

struct Case {
  Point p[4];
  float r[3];
};

constexpr int CASES = 64;  // a power of two

// Points spread over a drawing, radii of a few units: most constructions have solutions.
const Case* cases() {
  static Case table[CASES];
  uint32_t seed = 2024;
  auto uniform = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (Case& c : table) {
    for (Point& p : c.p) p = {uniform(-40, 40), uniform(-40, 40)};
    for (float& r : c.r) r = uniform(1, 15);
  }
  return table;
}

template <class Construction>
void add(const char* name, Construction construction) {
  benchmark::RegisterBenchmark((std::string("sextan_") + name + "_ns").c_str(), [construction](benchmark::State& state) {
    const Case* table = cases();
    int i = 0;
    for (auto _ : state) {
      construction(table[i]);
      i = (i + 1) & (CASES - 1);
    }
    state.SetLabel("one call of a construction");
  });
}

// Keeps the results, so the work behind them is done.
template <class... Out>
void keep(Out&... out) {
  (benchmark::DoNotOptimize(out), ...);
}

void register_constructions() {
  add("parallel_line", [](const Case& c) {
    Point o1, o2;
    parallel_line(c.p[0], c.p[1], c.r[0], o1, o2);
    keep(o1, o2);
  });
  add("perpendicular_point", [](const Case& c) {
    Point f;
    perpendicular_point(c.p[0], c.p[1], c.p[2], f);
    keep(f);
  });
  add("line_tangent_to_arc", [](const Case& c) {
    Point t;
    int16_t ok = line_tangent_to_arc(c.p[0], c.p[1], c.r[0], c.p[2], t);
    keep(t, ok);
  });
  add("line_tangent_to_two_arcs", [](const Case& c) {
    Point t1, t2;
    int16_t ok = line_tangent_to_two_arcs(c.p[0], c.r[0], c.p[1], c.r[1], c.p[2], c.p[3], t1, t2);
    keep(t1, t2, ok);
  });
  add("circle_through_three_points", [](const Case& c) {
    Point centre;
    float radius;
    int16_t ok = circle_through_three_points(c.p[0], c.p[1], c.p[2], centre, radius);
    keep(centre, radius, ok);
  });
  add("circle_tangent_line_point", [](const Case& c) {
    Point centre;
    int16_t ok = circle_tangent_line_point(c.p[0], c.p[1], c.p[2], c.r[0] * 3, c.p[3], centre);
    keep(centre, ok);
  });
  add("circle_tangent_line_two_points", [](const Case& c) {
    Point centre;
    float radius;
    int16_t ok = circle_tangent_line_two_points(c.p[0], c.p[1], c.p[2], c.p[3], c.p[2], centre, radius);
    keep(centre, radius, ok);
  });
  add("circle_tangent_two_lines", [](const Case& c) {
    Point centre;
    int16_t ok = circle_tangent_two_lines(c.p[0], c.p[1], c.p[2], c.p[3], c.r[0], c.p[0], centre);
    keep(centre, ok);
  });
  add("circle_tangent_two_lines_point", [](const Case& c) {
    Point centre;
    float radius;
    const Point p{(c.p[0].x + c.p[2].x) / 2, (c.p[0].y + c.p[2].y) / 2};
    int16_t ok = circle_tangent_two_lines_point(c.p[0], c.p[1], c.p[2], c.p[3], p, p, centre, radius);
    keep(centre, radius, ok);
  });
  add("inscribed_circle", [](const Case& c) {
    Point centre;
    float radius;
    int16_t ok = inscribed_circle(c.p[0], c.p[1], c.p[2], centre, radius);
    keep(centre, radius, ok);
  });
  add("circle_tangent_two_arcs", [](const Case& c) {
    Point centre;
    int16_t ok = circle_tangent_two_arcs(c.p[0], c.r[0], c.p[1], c.r[1], c.r[2] * 4, c.p[2], centre);
    keep(centre, ok);
  });
  add("circle_tangent_two_arcs_point", [](const Case& c) {
    Point centre;
    float radius;
    int16_t ok = circle_tangent_two_arcs_point(c.p[0], c.r[0], c.p[1], c.r[1], c.p[2], c.p[3], centre, radius);
    keep(centre, radius, ok);
  });
  add("circle_tangent_arc_line", [](const Case& c) {
    Point centre;
    int16_t ok = circle_tangent_arc_line(c.p[0], c.r[0], c.p[1], c.p[2], c.r[1], c.p[3], centre);
    keep(centre, ok);
  });
  add("intersect_lines", [](const Case& c) {
    Point out;
    int16_t ok = intersect_lines(c.p[0], c.p[1], c.p[2], c.p[3], out);
    keep(out, ok);
  });
  add("intersect_line_arc", [](const Case& c) {
    Point out;
    int16_t ok = intersect_line_arc(c.p[0], c.r[0] * 3, c.p[1], c.p[2], c.p[3], out);
    keep(out, ok);
  });
  add("intersect_arcs", [](const Case& c) {
    Point out;
    int16_t ok = intersect_arcs(c.p[0], c.r[0] * 3, c.p[1], c.r[1] * 3, c.p[2], out);
    keep(out, ok);
  });
  add("point_around_arc", [](const Case& c) {
    Point out;
    point_around_arc(c.p[0], c.r[0], c.r[1] * 24, out);
    keep(out);
  });
  add("point_along_line", [](const Case& c) {
    Point out;
    point_along_line(c.p[0], c.p[1], c.r[0], c.p[2], out);
    keep(out);
  });
  add("midpoint", [](const Case& c) {
    Point out;
    midpoint(c.p[0], c.p[1], out);
    keep(out);
  });
  add("point_at_slope", [](const Case& c) {
    Point out;
    point_at_slope(c.p[0], c.r[0] - 8, c.r[1], out);
    keep(out);
  });
  add("point_at_angle", [](const Case& c) {
    Point out;
    point_at_angle(c.p[0], c.r[0] * 24, c.r[1], out);
    keep(out);
  });
  add("bisector_offset_point", [](const Case& c) {
    Point vertex, out;
    int16_t ok = bisector_offset_point(c.p[0], c.p[1], c.p[2], c.p[3], c.r[0], vertex, out);
    keep(vertex, out, ok);
  });
}

}  // namespace

int main(int argc, char** argv) {
  register_constructions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
