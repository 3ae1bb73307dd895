// The pick index: per reach of what is drawn at a fixed size on the screen, a grid of levels
// whose cells double in size from one level to the next. An element lives in one cell, on the
// level whose cells are as large as it is, in the cell of its lower left corner; it then lies
// within that cell and the next ones up and right, so a query looks one cell further down and
// left. A grid was chosen over an R-tree because elements come and go one at a time while
// drawing and a grid takes them in and out without rebalancing; the levels keep one long line
// from filling the cells of many short ones.
#include "render/pick_index.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "render/render.hpp"
#include "render/bounds.hpp"

namespace pictor {

namespace {

// Smaller structures are walked whole.
constexpr uint32_t INDEXED_FROM = 64;
constexpr int LEVELS = 48;
constexpr double CELL_LIMIT = 1 << 30;

struct Entry {
  const Element* element;
  Box box;  // its extent, markers and bitmap texts as points
};

struct Level {
  std::unordered_map<uint64_t, std::vector<Entry>> cells;
};

struct Grid {
  Level levels[LEVELS];
};

int64_t cell_of(double v, double cell) { return int64_t(std::clamp(std::floor(v / cell), -CELL_LIMIT, CELL_LIMIT)); }

uint64_t key(int64_t ix, int64_t iy) { return (uint64_t(ix + (1LL << 31)) << 32) | uint64_t(iy + (1LL << 31)); }

}  // namespace

// A grid holds what reaches as far each way on the screen, what its lines set as far past its
// box and, for references, what a pick's aperture grows by inside them: each rounded up to a
// power of two. A label reaches far to the right only, and is looked for so.
struct Bucket {
  Reach reach;       // pixels
  double stroke = 0;  // pixels
  double scale = 1;
  bool operator<(const Bucket& b) const {
    return std::tie(reach.left, reach.right, reach.below, reach.above, stroke, scale) <
           std::tie(b.reach.left, b.reach.right, b.reach.below, b.reach.above, b.stroke, b.scale);
  }
};

// An element found, with its place in pick order read once, so that sorting does not go back
// to every element for it.
struct Candidate {
  uint64_t order;
  const Element* element;
  bool operator<(const Candidate& c) const { return order < c.order; }
};

double power_of_two_from(double v) {
  if (v <= 0) return 0;
  const double p = std::ldexp(1.0, std::ilogb(v));
  return p == v ? p : 2 * p;
}

struct PickIndex {
  double base = 1;                  // the cell size of level 0
  // Pixels a world unit when the index was made: what reaches on the screen lives on cells at
  // least as large as its reach was then, so that a query does not look at too many small ones.
  double pixels = 1;
  std::map<Bucket, Grid> grids;     // geometry and notes, kept as they come and go
  std::vector<Entry> everywhere;    // extents that cannot be boxed: always candidates
  // References, whose extents change with what they place: taken anew after any change.
  std::map<Bucket, Grid> ref_grids;
  std::vector<Entry> refs_everywhere;
  uint32_t refs_taken = 0;  // the store's extent_changes when they were taken; 0: not taken
  std::vector<Candidate> work;  // a query's candidates
  Box span;  // holds every box its elements had (it does not shrink)

  enum class Home { none, everywhere, cell };
  struct Place {
    Home home = Home::none;
    Entry entry{};
    Bucket bucket;
    int level = 0;
    uint64_t cell = 0;
  };

  // Where an element lives: nowhere when it can never be hit, with every query when its extent
  // cannot be boxed, else in one cell of one level of the grid of its reach.
  Place place(const Element* e) const {
    Place at;
    const Extent x = element_extent(e->body);
    at.entry = {e, extent_box(x)};
    const Reach r = x.anchors.empty() ? Reach{} : x.reach;
    at.bucket = {{power_of_two_from(r.left), power_of_two_from(r.right), power_of_two_from(r.below),
                  power_of_two_from(r.above)},
                 power_of_two_from(x.stroke), e->body.type == REF ? power_of_two_from(x.scale) : 1};
    const Reach& rounded = at.bucket.reach;
    const double reach = std::max({rounded.left, rounded.right, rounded.below, rounded.above});
    const Box& b = at.entry.box;
    if (x.closed && b.empty()) return at;
    const double size = std::max({double{b.max_x} - b.min_x, double{b.max_y} - b.min_y,
                                  double{reach} / pixels * at.bucket.scale});
    at.home = Home::everywhere;
    if (!x.closed || !std::isfinite(size)) return at;
    at.level = size <= base ? 0 : std::min(LEVELS - 1, int(std::ceil(std::log2(size / base))));
    const double cell = std::ldexp(base, at.level);
    if (size > cell) return at;
    at.cell = key(cell_of(b.min_x, cell), cell_of(b.min_y, cell));
    at.home = Home::cell;
    return at;
  }

  void add_to(const Place& at, std::map<Bucket, Grid>& to, std::vector<Entry>& to_everywhere) {
    span.take(at.entry.box);
    if (at.home == Home::everywhere) to_everywhere.push_back(at.entry);
    if (at.home != Home::cell) return;
    Grid& grid = to[at.bucket];
    grid.levels[at.level].cells[at.cell].push_back(at.entry);
  }

  void take_refs(const Structure& s) {
    drop_refs();
    for (const Element* e = s.class_head[CLASS_REFERENCE]; e; e = e->next) add_to(place(e), ref_grids, refs_everywhere);
    refs_taken = store_state().extent_changes;
  }

  void drop_refs() {
    ref_grids.clear();
    refs_everywhere.clear();
    refs_taken = 0;
  }

  // A reference's extent is that of what it places: it stays as it was taken while no other
  // structure has changed. A reference that leads back to this structure has an extent that is
  // not closed and is a candidate everywhere, whatever this structure holds.
  bool refs_current(const Structure& s) const {
    const Store& store = store_state();
    if (refs_taken == 0) return false;
    if (refs_taken == store.extent_changes) return true;
    return store.changing == &s && store.changing_since <= refs_taken + 1 && refs_taken <= store.extent_changes;
  }

  void add(const Element* e) { add_to(place(e), grids, everywhere); }

  void remove(const Element* e) { remove_from(place(e), grids, everywhere); }

  static void remove_from(const Place& at, std::map<Bucket, Grid>& from, std::vector<Entry>& from_everywhere) {
    const Element* e = at.entry.element;
    auto drop = [e](std::vector<Entry>& entries) {
      const auto found = std::find_if(entries.begin(), entries.end(), [e](const Entry& x) { return x.element == e; });
      if (found == entries.end()) return;
      *found = entries.back();
      entries.pop_back();
    };
    if (at.home == Home::everywhere) drop(from_everywhere);
    if (at.home != Home::cell) return;
    const auto grid = from.find(at.bucket);
    if (grid == from.end()) return;
    auto& cells = grid->second.levels[at.level].cells;
    const auto cell = cells.find(at.cell);
    if (cell == cells.end()) return;
    drop(cell->second);
    if (cell->second.empty()) cells.erase(cell);
  }

  // Inside a reference the area's margin, the aperture, grows with the placements' scale. What
  // is drawn also reaches as far as its lines set pixels.
  void query(const std::map<Bucket, Grid>& from, const std::vector<Entry>& from_everywhere, const Box& area,
             double margin, bool drawn, double x_scale, double y_scale, std::vector<Candidate>& out) const {
    auto keep = [&out](const Element* e) {
      out.push_back({uint64_t(class_of_type(e->body.type)) << 32 | e->seq, e});
    };
    for (const Entry& entry : from_everywhere) keep(entry.element);
    for (const auto& [bucket, grid] : from) {
      const double stroke = drawn ? bucket.stroke : 0;
      const double bucket_scale = bucket.scale;  // a lambda may not name a structured binding
      auto beyond = [&](double reach, double scale) {
        const double pixels = reach + stroke;
        return (margin + (pixels > 0 ? pixels / scale : 0)) * bucket_scale;
      };
      // What lies left of the area reaches into it as far as it reaches right, and so on.
      const double x0 = area.min_x - beyond(bucket.reach.right, x_scale);
      const double x1 = area.max_x + beyond(bucket.reach.left, x_scale);
      const double y0 = area.min_y - beyond(bucket.reach.above, y_scale);
      const double y1 = area.max_y + beyond(bucket.reach.below, y_scale);
      for (int k = 0; k < LEVELS; ++k) {
        const auto& cells = grid.levels[k].cells;
        if (cells.empty()) continue;
        const double cell = std::ldexp(base, k);
        auto take = [&](const std::vector<Entry>& entries) {
          for (const Entry& entry : entries) {
            const Box& b = entry.box;
            if (b.min_x <= x1 && x0 <= b.max_x && b.min_y <= y1 && y0 <= b.max_y) keep(entry.element);
          }
        };
        const int64_t cx0 = cell_of(x0, cell) - 1, cx1 = cell_of(x1, cell);
        const int64_t cy0 = cell_of(y0, cell) - 1, cy1 = cell_of(y1, cell);
        if (double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1) > double(cells.size())) {
          for (const auto& [at, entries] : cells) take(entries);
          continue;
        }
        for (int64_t ix = cx0; ix <= cx1; ++ix)
          for (int64_t iy = cy0; iy <= cy1; ++iy) {
            const auto found = cells.find(key(ix, iy));
            if (found != cells.end()) take(found->second);
          }
      }
    }
  }
};

void PickIndexRelease::operator()(PickIndex* index) const { delete index; }

namespace {

// Cells about as large as the space between elements, as a power of two.
std::unique_ptr<PickIndex, PickIndexRelease> build(const Structure& s, uint32_t count) {
  std::unique_ptr<PickIndex, PickIndexRelease> index(new PickIndex);
  const View& v = *renderer_state().current_view;
  index->pixels = std::min(v.x_scale, v.y_scale);
  const Box box = extent_box(structure_extent(&s));
  const double size = std::max(double{box.max_x} - box.min_x, double{box.max_y} - box.min_y);
  const double spacing = size / std::sqrt(double(count));
  if (std::isfinite(spacing) && spacing > 0) index->base = std::ldexp(1.0, std::ilogb(spacing));
  for (int c = CLASS_GEOMETRY; c <= CLASS_NOTE; ++c)
    for (const Element* e = s.class_head[c]; e; e = e->next) index->add(e);
  return index;
}

}  // namespace

// References are entered and taken out as they come and go only while the index holds them as
// taken; otherwise they are all taken anew when next asked for.
void index_element_added(Structure& s, const Element* e) {
  if (!s.pick_index) return;
  PickIndex& index = *s.pick_index;
  if (class_of_type(e->body.type) != CLASS_REFERENCE) return index.add(e);
  if (index.refs_current(s)) index.add_to(index.place(e), index.ref_grids, index.refs_everywhere);
  else index.drop_refs();
}

void index_element_removed(Structure& s, const Element* e) {
  if (!s.pick_index) return;
  PickIndex& index = *s.pick_index;
  if (class_of_type(e->body.type) != CLASS_REFERENCE) return index.remove(e);
  if (index.refs_current(s)) index.remove_from(index.place(e), index.ref_grids, index.refs_everywhere);
  else index.drop_refs();
}

namespace {

// Whether the structure has an index, made now when it is large enough for one.
bool indexed(Structure& s) {
  if (s.pick_index) return true;
  uint32_t count = 0;
  for (int c = CLASS_GEOMETRY; c <= CLASS_NOTE && count < INDEXED_FROM; ++c)
    for (const Element* e = s.class_head[c]; e && count < INDEXED_FROM; e = e->next) ++count;
  if (count < INDEXED_FROM) return false;
  s.pick_index = build(s, std::max(s.last_seq, count));
  return true;
}

bool scaled(const View& v) { return v.x_scale > 0 && v.y_scale > 0; }

// The elements of every class near the area in pick order, the margin grown inside references
// by their scale.
bool near(Structure& s, const Box& area, double margin, bool drawn, std::vector<const Element*>& out) {
  const View& v = *renderer_state().current_view;
  if (!scaled(v) || !indexed(s)) return false;
  PickIndex& index = *s.pick_index;
  if (!index.refs_current(s)) index.take_refs(s);
  std::vector<Candidate>& work = index.work;
  work.clear();
  index.query(index.grids, index.everywhere, area, margin, drawn, v.x_scale, v.y_scale, work);
  index.query(index.ref_grids, index.refs_everywhere, area, margin, drawn, v.x_scale, v.y_scale, work);
  std::sort(work.begin(), work.end());
  out.clear();
  for (const Candidate& c : work) out.push_back(c.element);
  return true;
}

}  // namespace

bool elements_in(Structure& s, const Box& area, std::vector<const Element*>& out) {
  return near(s, area, 0, true, out);
}

namespace {

// The part of lo..hi that the window's wlo..whi covers.
double covered(double lo, double hi, double wlo, double whi) {
  const double size = hi - lo;
  if (!(size > 0)) return 1;
  return std::clamp((std::min(hi, whi) - std::max(lo, wlo)) / size, 0.0, 1.0);
}

}  // namespace

bool elements_shown(Structure& s, const Box& window, std::vector<const Element*>& out) {
  // A quarter of the structure or more is walked: sorting what the index finds costs more.
  const Box span = s.pick_index ? s.pick_index->span : extent_box(structure_extent(&s));
  const double part = covered(span.min_x, span.max_x, window.min_x, window.max_x) *
                      covered(span.min_y, span.max_y, window.min_y, window.max_y);
  if (!(part < 0.25)) return false;
  return near(s, window, 0, false, out);
}

bool pick_candidates(Structure& s, const Point& p, double aperture, std::vector<const Element*>& out) {
  return near(s, {p.x, p.y, p.x, p.y}, aperture, false, out);
}

}  // namespace pictor
