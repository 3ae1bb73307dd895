// Pictor on the virtual VGA: redrawing, picking and adding to the drawing area, and the
// cost of the redraw's pixel writes alone.
#include <benchmark/benchmark.h>

#include <string>

#include "benchmarks/drawing_area.hpp"
#include "benchmarks/plane_writes.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

// The default window again: the whole view is cleared and drawn anew.
void redraw(benchmark::State& state) {
  bench::open_drawing_area(bench::make_scene(static_cast<int>(state.range(0))));
  for (auto _ : state) set_window(bench::GRAPHIC_VIEW, 100, 1);
  state.SetLabel("full redraw of the drawing area");
}
BENCHMARK(redraw)->Name("redraw_1k_ms")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(redraw)->Name("redraw_10k_ms")->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor under the redraw: the plane writes of one 10,000-element redraw, recorded once,
// played again on plain memory.
void replay(benchmark::State& state) {
  const bench::Scene scene = bench::make_scene(10000);
  const bench::RecordedDrawing recorded = bench::record_plane_writes(
      [&] { bench::open_drawing_area(scene); }, [] { set_window(bench::GRAPHIC_VIEW, 100, 1); });
  bench::Planes memory = recorded.before;
  bench::replay(recorded.writes, memory);
  if (memory != recorded.after) return state.SkipWithError("the recorded writes do not make the redraw's screen");
  for (auto _ : state) {
    bench::replay(recorded.writes, memory);
    benchmark::DoNotOptimize(memory.data());
  }
  state.SetLabel("the " + std::to_string(recorded.writes.size()) + " plane writes (" +
                 std::to_string(recorded.bytes_written) + " bytes) of a 10000-element redraw on plain memory");
}
BENCHMARK(replay)->Name("replay_10k_ms")->Unit(benchmark::kMillisecond);

void pick_walk(benchmark::State& state, const Point& at, bool hits) {
  const int count = 10000;
  bench::open_drawing_area(bench::make_scene(count));
  InputResponse response{};
  for (auto _ : state) {
    if (bench::pick_drawing_area(at, response) != hits) return state.SkipWithError("the pick did not find what the scene holds there");
  }
  if (hits && response.pick.element.id != count - 1) state.SkipWithError("the pick found another element");
}

void pick_miss(benchmark::State& state) {
  pick_walk(state, bench::EMPTY_POINT, false);
  state.SetLabel("pick over 10000 elements that hits none");
}
BENCHMARK(pick_miss)->Name("pick_miss_10k_ms")->Unit(benchmark::kMillisecond);

void pick_hit_last(benchmark::State& state) {
  pick_walk(state, bench::PART_HIT_POINT, true);
  state.SetLabel("pick over 10000 elements that hits the last");
}
BENCHMARK(pick_hit_last)->Name("pick_hit_last_10k_ms")->Unit(benchmark::kMillisecond);

// One line added to the open, posted structure, drawn as it is added. The added lines are
// taken out again now and then, so the structure keeps its size.
void add_element_at(benchmark::State& state) {
  constexpr int32_t ADDED = 1 << 30;
  constexpr int BATCH = 1000;
  bench::open_drawing_area(bench::make_scene(static_cast<int>(state.range(0))));
  open_structure(bench::DRAWING);
  set_element_id(ADDED);
  set_color(1);
  set_line_style(0);
  set_line_width(1);
  int added = 0;
  for (auto _ : state) {
    draw_line({-20, -10}, {-10, -5});
    if (++added == BATCH) {
      state.PauseTiming();
      delete_element(bench::DRAWING, ADDED);
      added = 0;
      state.ResumeTiming();
    }
  }
  close_structure(bench::DRAWING);
  state.SetLabel("one line added to a posted structure");
}
BENCHMARK(add_element_at)->Name("add_element_at_10_ns")->Arg(10);
BENCHMARK(add_element_at)->Name("add_element_at_10k_ns")->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
