// The pick index of a large structure finds exactly the element that a walk of its lists in
// pick order finds, before and after elements come and go.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/pick.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"

namespace pictor {
namespace {

constexpr double APERTURE = 0.8;

class IndexedPick : public ScreenStore {
 protected:
  void aim(Point at) {
    current().renderer.current_view = find_view("V");
    select_view_transform();
    current().pick.pick_point = at;
    current().pick.local_pick_point = at;
    current().pick.pick_aperture = APERTURE;
  }

  // The id the pick finds, or -1.
  int32_t picked(Point at) {
    aim(at);
    free_pick_list();
    InputResponse response{};
    NameSet every = 0;
    name_set_fill(every);
    return pick_in_view(every, response) ? response.pick.element.id : -1;
  }

  // The id a walk of the lists in pick order finds first, or -1.
  int32_t walked(Point at) {
    aim(at);
    const Structure* s = find_structure("S");
    for (const Element* head : s->class_head)
      for (const Element* e = head; e; e = e->next)
        if (pick_element(e->body, false)) return e->body.id;
    return -1;
  }
};

// A small fixed sequence, so that every run sees the same drawing.
class Sequence {
 public:
  double uniform(double lo, double hi) { return lo + (hi - lo) * double(next() % 10000) / 10000.0; }

 private:
  uint32_t next() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }
  uint32_t state_ = 99;
};

// Parts that references place, one inside the other, each with a text of the screen's font.
void make_parts() {
  open_structure("INNER");
  draw_circle({1, 1}, 0.5);
  draw_text(0, {0, 0}, "IN", 0, 0, 0);
  open_structure("PART");
  draw_line({0, 0}, {3, 1});
  draw_marker(MARKER_PLUS, {-1, 0});
  draw_reference("INNER", {2, -1}, 45, 2);
  open_structure("S");
}

void draw_mixed(Sequence& r, int32_t id) {
  set_element_id(id);
  const Point a{r.uniform(-45, 45), r.uniform(-35, 35)};
  switch (id % 7) {
    case 6: draw_reference("PART", a, r.uniform(0, 360), r.uniform(0.3, 3)); break;
    case 0: draw_line(a, {a.x + r.uniform(-30, 30), a.y + r.uniform(-2, 2)}); break;
    case 1: draw_circle(a, r.uniform(0.2, 9)); break;
    case 2: draw_marker(MARKER_STAR, a); break;
    case 3: draw_text(0, a, "ABC", 0, 0, 0); break;
    case 4: draw_rectangle(a, r.uniform(1, 20), r.uniform(1, 5), 0, r.uniform(0, 90)); break;
    default: draw_arc(a, r.uniform(1, 12), r.uniform(0, 360), r.uniform(20, 300)); break;
  }
}

}  // namespace

TEST_F(IndexedPick, FindsTheElementThatTheWalkFindsAmongOverlappingOnes) {
  make_parts();
  Sequence r;
  for (int32_t id = 0; id < 600; ++id) draw_mixed(r, id);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const Point at{r.uniform(-48, 48), r.uniform(-38, 38)};
    const int32_t expected = walked(at);
    EXPECT_EQ(picked(at), expected) << at.x << ", " << at.y;
    hits += expected >= 0;
  }
  EXPECT_GT(hits, 100);  // the points mostly land on something
}

TEST_F(IndexedPick, TheOldestOfElementsOfEverySizeUnderThePointerWins) {
  // Long lines live on large cells, short ones on small cells; all cross (0, 0).
  for (int32_t id = 0; id < 100; ++id) {
    set_element_id(id);
    const double half = id % 2 ? 40.0 / double(id + 1) : 0.5 + double(id);
    draw_line({-half, -half / 3}, {half, half / 3});
  }
  EXPECT_EQ(picked({0, 0}), 0);
  delete_element("S", 0);
  EXPECT_EQ(picked({0, 0}), 1);
  delete_element_range("S", 1, 98);
  EXPECT_EQ(picked({0, 0}), 99);
  set_element_id(1000);
  draw_line({-1, 0}, {1, 0});
  EXPECT_EQ(picked({0, 0}), 99);
  delete_element("S", 99);
  EXPECT_EQ(picked({0, 0}), 1000);
}

TEST_F(IndexedPick, StaysTheWalksEqualAsElementsComeAndGo) {
  make_parts();
  Sequence r;
  for (int32_t id = 0; id < 300; ++id) draw_mixed(r, id);
  picked({0, 0});  // the index is made here
  for (int32_t id = 0; id < 300; id += 3) delete_element("S", id);
  for (int32_t id = 300; id < 450; ++id) draw_mixed(r, id);
  for (int i = 0; i < 300; ++i) {
    const Point at{r.uniform(-48, 48), r.uniform(-38, 38)};
    EXPECT_EQ(picked(at), walked(at)) << at.x << ", " << at.y;
  }
  change_reference_rel("S", "PART", -1, {4, -2}, 30, 1.5);  // every placed copy moves
  for (int i = 0; i < 300; ++i) {
    const Point at{r.uniform(-48, 48), r.uniform(-38, 38)};
    EXPECT_EQ(picked(at), walked(at)) << at.x << ", " << at.y;
  }
  open_structure("INNER");
  draw_line({-3, 0}, {3, 0.5});  // every placed copy grows
  open_structure("S");
  for (int i = 0; i < 300; ++i) {
    const Point at{r.uniform(-48, 48), r.uniform(-38, 38)};
    EXPECT_EQ(picked(at), walked(at)) << at.x << ", " << at.y;
  }
  empty_structure("S");
  EXPECT_EQ(picked({0, 0}), -1);
}

}  // namespace pictor

namespace pictor {

// Inside a placed structure the aperture is taken in that structure's own units, so a part
// placed three times larger is hit three times as far from it.
TEST_F(IndexedPick, AScaledReferenceIsHitAsFarAsItsScaleTakesTheAperture) {
  open_structure("PART");
  draw_line({0, 0}, {3, 0});
  open_structure("S");
  for (int32_t id = 0; id < 70; ++id) {
    set_element_id(id);
    draw_line({-45, -35 + id * 0.1}, {-40, -35 + id * 0.1});
  }
  set_element_id(500);
  draw_reference("PART", {20, 20}, 0, 3);  // the line from (20, 20) to (29, 20)
  EXPECT_EQ(walked({25, 22}), 500);          // 2 above: two thirds of a unit in the part
  EXPECT_EQ(picked({25, 22}), 500);
  EXPECT_EQ(picked({25, 23}), -1);           // a unit in the part: beyond the aperture
}

}  // namespace pictor
