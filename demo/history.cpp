// Undo and redo: the drawing as it was after each change the user made, kept as the elements
// each change took away and added, so that going back gives the very elements, ids and order.
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// A stored element as read back, its points held here.
struct Copy {
  ElementBody body;
  std::vector<Point> points;

  explicit Copy(const ElementBody& read) : body(read) {
    if (const Point* p = points_of(read)) points.assign(p, p + count_of(read));
  }
  // The body to store again; its points stay valid while this copy lives.
  ElementBody stored() const {
    ElementBody b = body;
    if (b.type == POLYLINE) b.polyline.points = const_cast<Point*>(points.data());
    if (b.type == BEZIER || b.type == BSPLINE) b.curve.points = const_cast<Point*>(points.data());
    return b;
  }
  static const Point* points_of(const ElementBody& b) {
    if (b.type == POLYLINE) return b.polyline.points;
    if (b.type == BEZIER || b.type == BSPLINE) return b.curve.points;
    return nullptr;
  }
  static int count_of(const ElementBody& b) { return b.type == POLYLINE ? b.polyline.count : b.curve.count; }
};

bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool same_floats(std::initializer_list<std::pair<double, double>> pairs) {
  for (const auto& [a, b] : pairs)
    if (!same_bits(a, b)) return false;
  return true;
}

bool same_points(const Copy& a, const Copy& b) {
  if (a.points.size() != b.points.size()) return false;
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!same_floats({{a.points[i].x, b.points[i].x}, {a.points[i].y, b.points[i].y}})) return false;
  return true;
}

// Equal in everything the drawing file keeps: an element found equal is one that need not be
// stored again.
bool same(const Copy& p, const Copy& q) {
  const ElementBody& a = p.body;
  const ElementBody& b = q.body;
  if (a.type != b.type || a.id != b.id || a.color != b.color || a.style != b.style || a.width != b.width ||
      a.interior != b.interior)
    return false;
  switch (a.type) {
    case MARKER:
      return a.marker.marker == b.marker.marker && same_floats({{a.marker.x, b.marker.x}, {a.marker.y, b.marker.y}});
    case LINE:
      return same_floats({{a.line.x1, b.line.x1}, {a.line.y1, b.line.y1}, {a.line.x2, b.line.x2}, {a.line.y2, b.line.y2}});
    case CIRCLE:
      return same_floats({{a.circle.x, b.circle.x}, {a.circle.y, b.circle.y}, {a.circle.radius, b.circle.radius}});
    case ARC:
      return same_floats({{a.arc.x, b.arc.x},
                          {a.arc.y, b.arc.y},
                          {a.arc.radius, b.arc.radius},
                          {a.arc.start_angle, b.arc.start_angle},
                          {a.arc.sweep_angle, b.arc.sweep_angle}});
    case RECT:
      return same_floats({{a.rect.x, b.rect.x},
                          {a.rect.y, b.rect.y},
                          {a.rect.length, b.rect.length},
                          {a.rect.rect_width, b.rect.rect_width},
                          {a.rect.corner_radius, b.rect.corner_radius},
                          {a.rect.angle, b.rect.angle}});
    case ELLIPSE:
      return same_floats({{a.ellipse.x, b.ellipse.x},
                          {a.ellipse.y, b.ellipse.y},
                          {a.ellipse.x_radius, b.ellipse.x_radius},
                          {a.ellipse.y_radius, b.ellipse.y_radius},
                          {a.ellipse.angle, b.ellipse.angle}});
    case ARROW:
      return same_floats({{a.arrow.x, b.arrow.x},
                          {a.arrow.y, b.arrow.y},
                          {a.arrow.arrow_height, b.arrow.arrow_height},
                          {a.arrow.arrow_width, b.arrow.arrow_width},
                          {a.arrow.angle, b.arrow.angle}});
    case POLYLINE:
      return a.polyline.marker == b.polyline.marker && a.polyline.closed == b.polyline.closed && same_points(p, q);
    case BEZIER:
    case BSPLINE:
      return same_points(p, q);
    case TEXT:
      return a.text.text_mode == b.text.text_mode && std::strcmp(a.text.text, b.text.text) == 0 &&
             same_floats({{a.text.x, b.text.x},
                          {a.text.y, b.text.y},
                          {a.text.text_height, b.text.text_height},
                          {a.text.text_width, b.text.text_width},
                          {a.text.angle, b.text.angle}});
    case REF: {
      const Transform& m = a.ref.transform;
      const Transform& n = b.ref.transform;
      return std::strcmp(a.ref.ref_name, b.ref.ref_name) == 0 &&
             same_floats({{m.m00, n.m00}, {m.m01, n.m01}, {m.m10, n.m10}, {m.m11, n.m11}, {m.m20, n.m20}, {m.m21, n.m21}});
    }
  }
  return false;
}

int class_of(const ElementBody& b) { return b.type == TEXT ? 1 : b.type == REF ? 2 : 0; }

// The drawing's elements by class, each class in its stored order, and the id the next new
// element takes.
struct Drawing {
  std::array<std::vector<Copy>, 3> classes;
  int32_t next_id = 0;
  uint32_t removals = 0;  // the store's count of deleted elements when it was read
};

uint32_t removals_now() {
  int32_t counts[3];
  uint32_t removals = 0;
  inquire_element_counts(DRAWING, counts, removals);
  return removals;
}

Drawing read_drawing() {
  Drawing d;
  ElementBody body;
  for (int16_t mode = 0; inquire_elements(mode, DRAWING, body); mode = 1)
    d.classes[class_of(body)].emplace_back(body);
  d.next_id = demo.next_id;
  d.removals = removals_now();
  return d;
}

// What one change did to one class: the elements it took away, each at its place in the list
// before, and those it added at the end. Every change the program makes only appends to a
// class or takes elements out of it, but any change is described right, if not in fewest words.
struct ClassChange {
  std::vector<std::pair<size_t, Copy>> removed;
  std::vector<Copy> added;
};

struct Change {
  std::array<ClassChange, 3> classes;
  int32_t id_before = 0;
  int32_t id_after = 0;
};

ClassChange compare(const std::vector<Copy>& before, const std::vector<Copy>& after) {
  ClassChange c;
  size_t kept = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (kept < after.size() && same(before[i], after[kept]))
      ++kept;
    else
      c.removed.emplace_back(i, before[i]);
  }
  c.added.assign(after.begin() + static_cast<long>(kept), after.end());
  return c;
}

void apply(const ClassChange& c, std::vector<Copy>& list) {
  for (auto it = c.removed.rbegin(); it != c.removed.rend(); ++it)
    list.erase(list.begin() + static_cast<long>(it->first));
  list.insert(list.end(), c.added.begin(), c.added.end());
}

void revert(const ClassChange& c, std::vector<Copy>& list) {
  list.erase(list.end() - static_cast<long>(c.added.size()), list.end());
  for (const auto& [index, element] : c.removed) list.insert(list.begin() + static_cast<long>(index), element);
}

struct History {
  Drawing now;               // the drawing as the last checkpoint saw it
  std::deque<Change> done;   // oldest first
  std::vector<Change> undone;  // the last undone last
  // How many changes were done when the drawing was last saved (or read); -1 when that state
  // can no longer be reached.
  long saved_at = 0;
};
History history;

// Erases the drawing and stores the elements again, each as it was: the picture is then the
// one a fresh drawing of them gives.
void show(const Drawing& d) {
  open_structure(DRAWING);
  empty_structure(DRAWING);
  for (const auto& list : d.classes)
    for (const Copy& c : list) draw_element(c.stored());
  demo.next_id = d.next_id;
  history.now.removals = removals_now();
}

void record(Change change) {
  // As deep as memory allows: when it runs out, the oldest changes go first.
  for (;;) {
    try {
      history.done.push_back(std::move(change));
      return;
    } catch (const std::bad_alloc&) {
      if (history.done.empty()) return;
      history.done.pop_front();
      if (history.saved_at >= 0) --history.saved_at;
    }
  }
}

// Nothing deleted since the last look and no list shorter: the new elements are the last of
// their lists, and only they are read, so that a long drawing costs nothing per question.
bool only_added(const int32_t counts[3], uint32_t removals) {
  if (removals != history.now.removals) return false;
  for (int k = 0; k < 3; ++k)
    if (counts[k] < static_cast<int32_t>(history.now.classes[k].size())) return false;
  return true;
}

Change added_since(const int32_t counts[3]) {
  Change change;
  for (int16_t k = 0; k < 3; ++k) {
    const int32_t known = static_cast<int32_t>(history.now.classes[k].size());
    for (int32_t i = known; i < counts[k]; ++i) {
      ElementBody body;
      if (inquire_element(DRAWING, k, i - counts[k], body)) change.classes[k].added.emplace_back(body);
    }
  }
  return change;
}

Change compared_with(const Drawing& seen) {
  Change change;
  for (int k = 0; k < 3; ++k) change.classes[k] = compare(history.now.classes[k], seen.classes[k]);
  return change;
}

bool empty(const Change& change) {
  for (const ClassChange& c : change.classes)
    if (!c.added.empty() || !c.removed.empty()) return false;
  return true;
}

}  // namespace

void start_history() {
  history = {};
  history.now = read_drawing();
}

void checkpoint() {
  // A command's marks and the element that replaces them are one change.
  if (demo.marking) return;
  int32_t counts[3];
  uint32_t removals = 0;
  if (!inquire_element_counts(DRAWING, counts, removals)) return;
  Change change = only_added(counts, removals) ? added_since(counts) : compared_with(read_drawing());
  history.now.removals = removals;
  if (empty(change)) {
    // A refused element may have taken an id: nothing to undo, but the id is not given again.
    history.now.next_id = demo.next_id;
    return;
  }
  change.id_before = history.now.next_id;
  change.id_after = demo.next_id;
  for (int k = 0; k < 3; ++k) apply(change.classes[k], history.now.classes[k]);
  history.now.next_id = demo.next_id;
  if (history.saved_at > static_cast<long>(history.done.size())) history.saved_at = -1;
  history.undone.clear();
  record(std::move(change));
}

bool undo() {
  checkpoint();
  if (history.done.empty()) return false;
  Change change = std::move(history.done.back());
  history.done.pop_back();
  for (int k = 0; k < 3; ++k) revert(change.classes[k], history.now.classes[k]);
  history.now.next_id = change.id_before;
  show(history.now);
  history.undone.push_back(std::move(change));
  return true;
}

bool redo() {
  checkpoint();
  if (history.undone.empty()) return false;
  Change change = std::move(history.undone.back());
  history.undone.pop_back();
  for (int k = 0; k < 3; ++k) apply(change.classes[k], history.now.classes[k]);
  history.now.next_id = change.id_after;
  show(history.now);
  history.done.push_back(std::move(change));
  return true;
}

void mark_saved() {
  checkpoint();
  history.saved_at = static_cast<long>(history.done.size());
}

bool drawing_modified() {
  return history.saved_at != static_cast<long>(history.done.size());
}

}  // namespace qv::demo
