// Undo and redo: each step is the list of changes Pictor told of the drawing's elements while
// it was made (added, deleted, changed, each with its place) and the next id before and after,
// so that going back and forth costs what the step changed, not what the drawing holds, and
// gives the very elements, ids and order. A step of more than 10,000 changes is preceded by the
// recovery file, as such a command is.
#include <deque>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// A body as Pictor told it, its points held here.
struct Copy {
  ElementBody body;
  std::vector<Point> points;

  explicit Copy(const ElementBody& told) : body(told) {
    if (Point* p = points_of(body)) points.assign(p, p + count_of(body));
  }
  // The body, its point array the one held here.
  const ElementBody* get() {
    if (points_of(body)) (body.type == POLYLINE ? body.polyline.points : body.curve.points) = points.data();
    return &body;
  }
  static Point* points_of(const ElementBody& b) {
    if (b.type == POLYLINE) return b.polyline.points;
    if (b.type == BEZIER || b.type == BSPLINE) return b.curve.points;
    return nullptr;
  }
  static int count_of(const ElementBody& b) { return b.type == POLYLINE ? b.polyline.count : b.curve.count; }
};

// One change of one element.
struct Record {
  int16_t kind;
  int16_t element_class;
  ElementPlace place;
  std::optional<Copy> before;
  std::optional<Copy> after;
};

struct Step {
  std::vector<Record> records;
  int32_t id_before = 0;
  int32_t id_after = 0;
};

struct History {
  bool recording = false;  // from start_history on
  bool playing = false;    // while a step is undone or redone: what Pictor tells is the step's own
  int open_steps = 0;      // begin_step calls not yet ended
  Step pending;            // the changes since the last step ended
  bool pending_lost = false;  // memory ran out while it was recorded
  int32_t next_id = 0;        // the id the next element took when the last step ended
  std::deque<Step> done;      // oldest first
  std::vector<Step> undone;   // the last undone last
  // How many steps were done when the drawing was last saved (or read); -1 when that state
  // can no longer be reached.
  long saved_at = 0;
};
History history;

// As deep as memory allows: when it runs out, the oldest steps go first.
template <class Keep>
bool keep_while_memory_lasts(Keep keep) {
  for (;;) {
    try {
      keep();
      return true;
    } catch (const std::bad_alloc&) {
      if (history.done.empty()) return false;
      history.done.pop_front();
      if (history.saved_at >= 0) --history.saved_at;
    }
  }
}

void record_change(const ElementChange& change, void*) {
  if (!history.recording || history.playing || history.pending_lost) return;
  if (std::string_view(change.structure) != DRAWING) return;
  const bool kept = keep_while_memory_lasts([&] {
    Record r{change.kind, change.element_class, change.place, std::nullopt, std::nullopt};
    if (change.before) r.before.emplace(*change.before);
    if (change.after) r.after.emplace(*change.after);
    history.pending.records.push_back(std::move(r));
  });
  if (!kept) history.pending_lost = true;
}

// The records of a step as Pictor takes them back.
std::vector<ElementChange> changes_of(Step& step) {
  std::vector<ElementChange> changes;
  changes.reserve(step.records.size());
  for (Record& r : step.records)
    changes.push_back({r.kind, DRAWING, r.element_class, r.place, r.before ? r.before->get() : nullptr,
                       r.after ? r.after->get() : nullptr});
  return changes;
}

// The store no longer is what the steps describe: none of them can be played any more.
void forget_steps() {
  history.done.clear();
  history.undone.clear();
  history.saved_at = -1;
}

// The changes since the last step become a step of their own.
void end_pending_step() {
  Step step = std::exchange(history.pending, Step{});
  if (std::exchange(history.pending_lost, false)) {
    forget_steps();
    history.next_id = demo.next_id;
    return;
  }
  if (step.records.empty()) {
    // A refused element may have taken an id: nothing to undo, but the id is not given again.
    history.next_id = demo.next_id;
    return;
  }
  step.id_before = history.next_id;
  step.id_after = demo.next_id;
  history.next_id = demo.next_id;
  if (history.saved_at > static_cast<long>(history.done.size())) history.saved_at = -1;
  history.undone.clear();
  if (!keep_while_memory_lasts([&] { history.done.push_back(std::move(step)); })) forget_steps();
}

// Plays the step back or again; false (and every step forgotten) when the drawing is not
// what it describes.
bool play(Step& step, bool back) {
  std::vector<ElementChange> changes = changes_of(step);
  const int32_t count = static_cast<int32_t>(changes.size());
  history.playing = true;
  const int32_t played = back ? undo_element_changes(count, changes.data()) : redo_element_changes(count, changes.data());
  history.playing = false;
  demo.next_id = history.next_id = back ? step.id_before : step.id_after;
  return played == count;
}

}  // namespace

void start_history() {
  history = {};
  history.recording = true;
  history.next_id = demo.next_id;
  set_change_handler(record_change);
}

void stop_history() {
  history = {};
  set_change_handler(nullptr);
}

void begin_step() { ++history.open_steps; }

void end_step() {
  if (history.open_steps > 0) --history.open_steps;
  checkpoint();
}

void checkpoint() {
  // A command's marks and the element that replaces them are one step, as is a command that
  // opened one.
  if (demo.marking || history.open_steps > 0) return;
  end_pending_step();
}

bool undo() {
  // What a command has done so far goes back first.
  end_pending_step();
  if (history.done.empty()) return false;
  autosave_before_changing(static_cast<int64_t>(history.done.back().records.size()));
  Step step = std::move(history.done.back());
  history.done.pop_back();
  if (!play(step, true)) {
    forget_steps();
    return true;
  }
  history.undone.push_back(std::move(step));
  return true;
}

bool redo() {
  end_pending_step();
  if (history.undone.empty()) return false;
  autosave_before_changing(static_cast<int64_t>(history.undone.back().records.size()));
  Step step = std::move(history.undone.back());
  history.undone.pop_back();
  if (!play(step, false)) {
    forget_steps();
    return true;
  }
  history.done.push_back(std::move(step));
  return true;
}

void mark_saved() {
  checkpoint();
  history.saved_at = static_cast<long>(history.done.size());
}

bool drawing_modified() { return history.saved_at != static_cast<long>(history.done.size()); }

}  // namespace qv::demo
