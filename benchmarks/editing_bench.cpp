// Editing a selection in a large drawing: a window selection of about 100,000 of the bench
// scene's 1,000,000 elements, and moving, copying, turning and erasing them, each timed with
// its redraw and the undo step qv records of it; undoing the erase as well (with the recovery
// file qv writes before so large a change). And one fillet, trim and offset there, done as
// qv's commands do them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "benchmarks/drawing_area.hpp"
#include "demo.hpp"
#include "qv/pictor.hpp"
#include "qv/sextan.hpp"

using namespace pictor;

namespace {

constexpr int DRAWING_SIZE = 1000000;
// The left part of the window that holds about a tenth of the scene wholly inside it.
constexpr Point BOX_LOW{-bench::WINDOW_HALF_WIDTH, -bench::WINDOW_HALF_HEIGHT};
constexpr Point BOX_HIGH{-bench::WINDOW_HALF_WIDTH + 15, bench::WINDOW_HALF_HEIGHT};

NameSet every_type() {
  NameSet all = 0;
  name_set_fill(all);
  return all;
}

// qv writes an untitled drawing's recovery file before it undoes a step of more than 10,000
// changes: here into a state folder of this run's own, removed at its end, never the user's.
class OwnStateFolder {
 public:
  OwnStateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    setenv("XDG_STATE_HOME", pattern.c_str(), 1);
  }
  OwnStateFolder(const OwnStateFolder&) = delete;
  OwnStateFolder& operator=(const OwnStateFolder&) = delete;
  ~OwnStateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

// The ids of the elements inside the box, found once the drawing is built.
const std::vector<int32_t>& selection() {
  static OwnStateFolder state_folder;
  static std::vector<int32_t> ids;
  if (!ids.empty()) return ids;
  bench::open_drawing_area(bench::make_scene(DRAWING_SIZE));
  qv::demo::demo.next_id = DRAWING_SIZE;
  qv::demo::start_history();
  std::vector<ElementHit> hits(select_elements(bench::GRAPHIC_VIEW, BOX_LOW, BOX_HIGH, false, every_type(), nullptr, 0));
  select_elements(bench::GRAPHIC_VIEW, BOX_LOW, BOX_HIGH, false, every_type(), hits.data(), int32_t(hits.size()));
  for (const ElementHit& h : hits) ids.push_back(h.element.id);
  return ids;
}

void window_selection(benchmark::State& state) {
  const size_t expected = selection().size();
  std::vector<ElementHit> hits(expected);
  for (auto _ : state) {
    const int32_t found = select_elements(bench::GRAPHIC_VIEW, BOX_LOW, BOX_HIGH, false, every_type(), hits.data(),
                                          int32_t(hits.size()));
    if (size_t(found) != expected) return state.SkipWithError("the selection changed between runs");
  }
  state.SetLabel("window selection of " + std::to_string(expected) + " of 1,000,000 elements");
}

// One edit of the selection and the undo step it makes, timed; undone untimed, so that every
// run starts from the same drawing.
template <class Edit>
void edit(benchmark::State& state, const char* what, Edit change) {
  const std::vector<int32_t>& ids = selection();
  const int32_t count = int32_t(ids.size());
  for (auto _ : state) {
    if (change(count, ids.data()) == 0) return state.SkipWithError("the edit changed nothing");
    qv::demo::checkpoint();
    state.PauseTiming();
    qv::demo::undo();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(what) + " " + std::to_string(count) + " of 1,000,000 elements, redrawn, with the undo step");
}

void move(benchmark::State& state) {
  edit(state, "move", [](int32_t n, const int32_t* ids) { return transform_elements(bench::DRAWING, n, ids, translation({3, 1})); });
}

void copy(benchmark::State& state) {
  edit(state, "copy", [](int32_t n, const int32_t* ids) {
    const int32_t copied = copy_elements(bench::DRAWING, n, ids, translation({3, 1}), qv::demo::demo.next_id);
    qv::demo::demo.next_id += n;
    return copied;
  });
}

void rotate(benchmark::State& state) {
  edit(state, "turn", [](int32_t n, const int32_t* ids) {
    return transform_elements(bench::DRAWING, n, ids, rotation_about({-45, 0}, 90));
  });
}

void erase(benchmark::State& state) {
  edit(state, "erase", [](int32_t n, const int32_t* ids) { return delete_elements(bench::DRAWING, n, ids); });
}

// The erase done untimed, its undo timed, and redone untimed.
void undo_erase(benchmark::State& state) {
  const std::vector<int32_t>& ids = selection();
  for (auto _ : state) {
    state.PauseTiming();
    delete_elements(bench::DRAWING, int32_t(ids.size()), ids.data());
    qv::demo::checkpoint();
    state.ResumeTiming();
    if (!qv::demo::undo()) return state.SkipWithError("nothing to undo");
  }
  state.SetLabel("undo of an erase of " + std::to_string(ids.size()) +
                 " of 1,000,000 elements, after the recovery file, redrawn");
}

// qv's Delete of one element, the undo step it makes and, in the other row, its undo: what they
// cost follows the element, not the drawing. A hundred runs: the part not timed costs more.
void delete_one(benchmark::State& state, bool timed_undo) {
  const int32_t id = selection().front();
  for (auto _ : state) {
    if (timed_undo) state.PauseTiming();
    delete_element(bench::DRAWING, id);
    qv::demo::checkpoint();
    if (timed_undo) state.ResumeTiming();
    else state.PauseTiming();
    if (!qv::demo::undo()) return state.SkipWithError("nothing to undo");
    if (!timed_undo) state.ResumeTiming();
  }
  state.SetLabel(timed_undo ? "undo of qv's Delete of one of 1,000,000 elements, redrawn"
                            : "qv's Delete of one of 1,000,000 elements, redrawn, with the undo step");
}

// The lines the edits pick: the nearest line at each of these points, as a click there finds it.
constexpr Point FIRST_PICK = bench::CROWDED_POINT;
constexpr Point SECOND_PICK{bench::CROWDED_POINT.x + 1, bench::CROWDED_POINT.y + 1};
constexpr double APERTURE = 5;  // pixels, as qv picks

ElementBody picked_line(const Point& at) {
  ElementHit hit{};
  find_elements_near(bench::GRAPHIC_VIEW, at, APERTURE, qv::demo::set_of(LINE), &hit, 1);
  return hit.element;
}

void add_element(ElementBody body) {
  body.id = qv::demo::demo.next_id++;
  open_structure(bench::DRAWING);
  draw_element(body);
  close_structure(bench::DRAWING);
}

// One edit of the picked elements and its undo step, timed; undone untimed.
template <class Edit>
void one_edit(benchmark::State& state, const char* what, Edit change) {
  selection();
  for (auto _ : state) {
    if (!change()) return state.SkipWithError("the edit did nothing");
    qv::demo::checkpoint();
    state.PauseTiming();
    qv::demo::undo();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(what) + " in 1,000,000 elements, redrawn, with the undo step");
}

void fillet(benchmark::State& state) {
  one_edit(state, "fillet of two lines", [] {
    const ElementBody first = picked_line(FIRST_PICK), second = picked_line(SECOND_PICK);
    sextan::Edge a, b;
    sextan::Corner corner;
    if (!qv::demo::edge_of(first, a) || !qv::demo::edge_of(second, b) || first.id == second.id ||
        sextan::fillet_edges(a, FIRST_PICK, b, SECOND_PICK, 0.5, corner) != sextan::EditStatus::OK)
      return false;
    const ElementBody cut[] = {qv::demo::element_of(corner.first, first), qv::demo::element_of(corner.second, second)};
    if (replace_elements(bench::DRAWING, 2, cut) != 2) return false;
    add_element(qv::demo::element_of(corner.join, first));
    return true;
  });
}

void trim(benchmark::State& state) {
  one_edit(state, "trim of a line", [] {
    const ElementBody line = picked_line(FIRST_PICK);
    sextan::Edge e;
    std::vector<sextan::Edge> kept;
    if (!qv::demo::edge_of(line, e) ||
        sextan::trim_edge(e, qv::demo::cutters_near(line), FIRST_PICK, kept) != sextan::EditStatus::OK)
      return false;
    const ElementBody first = qv::demo::element_of(kept.front(), line);
    if (replace_elements(bench::DRAWING, 1, &first) != 1) return false;
    for (size_t i = 1; i < kept.size(); ++i) add_element(qv::demo::element_of(kept[i], line));
    return true;
  });
}

void offset(benchmark::State& state) {
  one_edit(state, "offset of a line", [] {
    const ElementBody line = picked_line(FIRST_PICK);
    Point o1, o2;
    if (line.type != LINE || sextan::offset_line({line.line.x1, line.line.y1}, {line.line.x2, line.line.y2}, 0.5,
                                                 SECOND_PICK, o1, o2) != sextan::EditStatus::OK)
      return false;
    add_element(qv::demo::element_of(sextan::segment_edge(o1, o2), line));
    return true;
  });
}

}  // namespace

BENCHMARK_CAPTURE(delete_one, delete_one, false)->Name("edit_delete_one_of_1m_us")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK_CAPTURE(delete_one, undo_delete_one, true)->Name("edit_undo_delete_one_of_1m_us")->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(window_selection)->Name("edit_window_select_100k_of_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(move)->Name("edit_move_100k_of_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(copy)->Name("edit_copy_100k_of_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(rotate)->Name("edit_rotate_100k_of_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(erase)->Name("edit_erase_100k_of_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(undo_erase)->Name("edit_undo_erase_100k_of_1m_ms")->Unit(benchmark::kMillisecond);

BENCHMARK(fillet)->Name("edit_fillet_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(trim)->Name("edit_trim_1m_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(offset)->Name("edit_offset_1m_ms")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
