// Pictor as drawings grow: redraw, pick, add, delete one, build, load, save and SVG export of
// the bench scene at 1k, 10k, 100k and 1M elements, a zoomed redraw and the memory an element
// takes. The summary turns the sizes into growth exponents.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "benchmarks/drawing_area.hpp"
#include "input/pick.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"

using namespace pictor;

namespace {

constexpr int SIZES[] = {1000, 10000, 100000, 1000000};
constexpr int32_t ADDED = 1 << 30;

std::string size_name(int n) {
  if (n >= 1000000) return std::to_string(n / 1000000) + "m";
  return std::to_string(n / 1000) + "k";
}

// The drawing of the size asked for, built once for all the rows of that size.
void drawing_of(int count) {
  static int built = 0;
  if (built == count) return;
  bench::open_drawing_area(bench::make_scene(count));
  built = count;
}

void redraw(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state) set_window(bench::GRAPHIC_VIEW, 100, 1);
}

enum class Spot { empty, last, crowded };

void pick(benchmark::State& state, int count, Spot spot) {
  drawing_of(count);
  const Point at = spot == Spot::empty ? bench::EMPTY_POINT : spot == Spot::last ? bench::PART_HIT_POINT : bench::CROWDED_POINT;
  InputResponse response{};
  bench::pick_drawing_area(at, response);  // the first pick makes the index
  for (auto _ : state) {
    const bool hit = bench::pick_drawing_area(at, response);
    if (spot != Spot::crowded && hit != (spot == Spot::last))
      return state.SkipWithError("the pick did not find what the scene holds there");
  }
}

void add(benchmark::State& state, int count) {
  drawing_of(count);
  open_structure(bench::DRAWING);
  set_element_id(ADDED);
  int added = 0;
  for (auto _ : state) {
    draw_line({-20, -10}, {-10, -5});
    if (++added == 1000) {
      state.PauseTiming();
      delete_element(bench::DRAWING, ADDED);
      added = 0;
      state.ResumeTiming();
    }
  }
  delete_element(bench::DRAWING, ADDED);
  close_structure(bench::DRAWING);
}

// One element taken out by its id, and put back untimed.
void delete_one(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state) {
    state.PauseTiming();
    open_structure(bench::DRAWING);
    set_element_id(ADDED);
    draw_line({-20, -10}, {-10, -5});
    close_structure(bench::DRAWING);
    state.ResumeTiming();
    delete_element(bench::DRAWING, ADDED);
  }
}

// The drawing's elements stored anew in a structure that no view shows.
void build(benchmark::State& state, int count) {
  drawing_of(count);
  const bench::Scene scene = bench::make_scene(count);
  for (auto _ : state) {
    bench::store_structure("BUILT", scene.items);
    state.PauseTiming();
    delete_structure("BUILT");
    state.ResumeTiming();
  }
}

void save(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state)
    if (!save_structure(bench::DRAWING, "drawing.qvd")) return state.SkipWithError("the drawing was not saved");
}

void load(benchmark::State& state, int count) {
  drawing_of(count);
  if (!save_structure(bench::DRAWING, "drawing.qvd")) return state.SkipWithError("the drawing was not saved");
  delete_structure(bench::PART);  // the file brings its own
  for (auto _ : state) {
    if (!load_structure("LOADED", "drawing.qvd")) return state.SkipWithError("the drawing did not load");
    state.PauseTiming();
    delete_structure("LOADED");
    delete_structure(bench::PART);
    state.ResumeTiming();
  }
  drawing_of(0);
}

void svg(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state)
    if (!export_view_svg(bench::GRAPHIC_VIEW, "view.svg")) return state.SkipWithError("the view was not written");
}

// A tenth of the width and of the height of the default window: a hundredth of the drawing.
void zoomed(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state) {
    Point a{-5, -4.66};
    Point b{5, 4.66};
    zoom(bench::GRAPHIC_VIEW, a, b);
  }
  set_window(bench::GRAPHIC_VIEW, 100, 1);
}

// Heap bytes the drawing holds, per element.
void bytes_per_element(benchmark::State& state, int count) {
  drawing_of(0);
  bench::open_drawing_area(bench::make_scene(1));
  const size_t before = mallinfo2().uordblks;
  drawing_of(count);
  const size_t after = mallinfo2().uordblks;
  for (auto _ : state) benchmark::DoNotOptimize(after);
  // The summary reads the figure from the label.
  state.SetLabel(std::to_string(static_cast<long long>((after - before) / count)));
}

int registered = [] {
  using benchmark::kMillisecond;
  using benchmark::kMicrosecond;
  for (int n : SIZES) {
    const std::string s = size_name(n);
    benchmark::RegisterBenchmark(("scale_redraw_" + s + "_ms").c_str(), redraw, n)->Unit(kMillisecond);
    benchmark::RegisterBenchmark(("scale_pick_miss_" + s + "_us").c_str(), pick, n, Spot::empty)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_pick_hit_" + s + "_us").c_str(), pick, n, Spot::last)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_pick_crowded_" + s + "_us").c_str(), pick, n, Spot::crowded)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_add_" + s + "_us").c_str(), add, n)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_delete_one_" + s + "_us").c_str(), delete_one, n)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_save_" + s + "_ms").c_str(), save, n)->Unit(kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("scale_svg_" + s + "_ms").c_str(), svg, n)->Unit(kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("scale_build_" + s + "_ms").c_str(), build, n)->Unit(kMillisecond);
    if (n >= 100000)
      benchmark::RegisterBenchmark(("scale_zoomed_redraw_" + s + "_ms").c_str(), zoomed, n)->Unit(kMillisecond);
    benchmark::RegisterBenchmark(("scale_load_" + s + "_ms").c_str(), load, n)->Unit(kMillisecond)->Iterations(1);
  }
  benchmark::RegisterBenchmark("scale_bytes_per_element_1m", bytes_per_element, 1000000)->Iterations(1);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
