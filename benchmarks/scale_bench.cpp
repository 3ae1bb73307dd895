// Pictor as drawings grow: redraw, pick, add, delete one, load, save and SVG export of the
// bench scene at 1k, 10k, 100k and 1M elements, a zoomed redraw, the cost of each element kind
// and the memory an element takes. The summary turns the sizes into growth exponents.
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

void pick(benchmark::State& state, int count, bool hits) {
  drawing_of(count);
  const Point at = hits ? bench::PART_HIT_POINT : bench::EMPTY_POINT;
  InputResponse response{};
  bench::pick_drawing_area(at, response);  // the first pick makes the index
  for (auto _ : state)
    if (bench::pick_drawing_area(at, response) != hits) return state.SkipWithError("the pick did not find what the scene holds there");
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

void save(benchmark::State& state, int count) {
  drawing_of(count);
  for (auto _ : state) save_structure(bench::DRAWING, "drawing.qvd");
}

void load(benchmark::State& state, int count) {
  drawing_of(count);
  save_structure(bench::DRAWING, "drawing.qvd");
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
  for (auto _ : state) export_view_svg(bench::GRAPHIC_VIEW, "view.svg");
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

void kind(benchmark::State& state, bench::Kind k) {
  bench::open_drawing_area(bench::make_kind_scene(k, 2000));
  for (auto _ : state) set_window(bench::GRAPHIC_VIEW, 100, 1);
  drawing_of(0);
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
    benchmark::RegisterBenchmark(("scale_pick_miss_" + s + "_us").c_str(), pick, n, false)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_pick_hit_" + s + "_us").c_str(), pick, n, true)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_add_" + s + "_us").c_str(), add, n)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_delete_one_" + s + "_us").c_str(), delete_one, n)->Unit(kMicrosecond);
    benchmark::RegisterBenchmark(("scale_save_" + s + "_ms").c_str(), save, n)->Unit(kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("scale_svg_" + s + "_ms").c_str(), svg, n)->Unit(kMillisecond)->Iterations(1);
    if (n == 100000)
      benchmark::RegisterBenchmark("scale_zoomed_redraw_100k_ms", zoomed, n)->Unit(kMillisecond);
    benchmark::RegisterBenchmark(("scale_load_" + s + "_ms").c_str(), load, n)->Unit(kMillisecond)->Iterations(1);
  }
  benchmark::RegisterBenchmark("scale_bytes_per_element_1m", bytes_per_element, 1000000)->Iterations(1);
  for (bench::Kind k : bench::KINDS)
    benchmark::RegisterBenchmark((std::string("kind_") + bench::kind_name(k) + "_ms").c_str(), kind, k)
        ->Unit(kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
