// Extents: every chord an element draws lies inside its extent, and a structure's extent
// follows what it holds and what it places.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kernel/instance.hpp"
#include "qv/machine.hpp"
#include "qv/pictor.hpp"
#include "render/bounds.hpp"
#include "render/segment_recorder.hpp"
#include "support/fresh_store.hpp"
#include "support/log.hpp"
#include "support/screen_view.hpp"

using namespace pictor;
using render_test::SegmentRecorder;

namespace {

class Bounds : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }
};

// Lines reach draw_segment inside the traversal, where the recorder does not see them; every
// other element is cut into chords that it does see.

// The extent with its markers and bitmap texts reaching as far as they do in view V.
Box reached_box(const Extent& x) {
  const View& v = *find_view("V");
  Box b = x.world;
  if (!x.anchors.empty()) {
    b.take(x.anchors.min_x - x.reach.left / v.x_scale, x.anchors.min_y - x.reach.below / v.y_scale);
    b.take(x.anchors.max_x + x.reach.right / v.x_scale, x.anchors.max_y + x.reach.above / v.y_scale);
  }
  return b;
}

bool inside(const Box& b, const Point& p) {
  return b.min_x <= p.x && p.x <= b.max_x && b.min_y <= p.y && p.y <= b.max_y;
}

struct Drawing {
  const char* what;
  std::function<void()> draw;
};

const Point CURVE[] = {{-30, -10}, {-10, 35}, {5, -38}, {25, 20}, {40, -5}, {12, 30}, {-20, 2}};

}  // namespace

TEST_F(Bounds, EveryChordLiesInsideTheStructuresExtent) {
  const std::vector<Drawing> drawings = {
      {"line", [] { draw_line({-7, 3}, {20, -11}); }},
      {"circle", [] { draw_circle({3, 4}, 17); }},
      {"arc past 0 degrees", [] { draw_arc({-5, 2}, 21, 300, 120); }},
      {"turned rounded rectangle", [] { draw_rectangle({4, -3}, 30, 12, 3, 30); }},
      {"corners passing each other", [] { draw_rectangle({0, 0}, 10, 30, 8, 0); }},
      {"turned ellipse", [] { draw_ellipse({-6, 7}, 25, 6, 40); }},
      {"arrow", [] { draw_arrow({10, 10}, 15, 8, 200); }},
      {"polyline with markers", [] { draw_polyline(MARKER_STAR, 1, 5, CURVE); }},
      {"bezier", [] { draw_bezier(CURVE); }},
      {"bspline", [] { draw_bspline(7, CURVE); }},
      {"turned stroke text", [] { draw_text(1, {-10, -10}, "Wgy|j", 6, 4, 75); }},
      {"marker", [] { draw_marker(MARKER_CIRCLE_PLUS, {12, -30}); }},
      {"nested placements",
       [] {
         open_structure("PART");
         draw_circle({2, 1}, 3);
         draw_text(1, {0, 0}, "Ab", 2, 1.5, 20);
         open_structure("MIDDLE");
         draw_reference("PART", {5, 0}, 30, 2);
         open_structure("S");
         draw_reference("MIDDLE", {-10, 8}, 135, 1.5);
       }},
  };
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    fresh_store();
    open_screen_view("V");
    open_structure("S");
    SegmentRecorder recorder;
    d.draw();
    close_structure("S");
    post_structure_to_view("S", "V");
    ASSERT_FALSE(recorder.segments().empty());
    const Box box = reached_box(structure_extent(find_structure("S")));
    for (const Point& p : recorder.ends()) EXPECT_TRUE(inside(box, p)) << p.x << ", " << p.y;
  }
}

TEST_F(Bounds, InquiredExtentsCoverNestedPlacementsAndAreRefusedForAMissingStructure) {
  open_structure("PART");
  draw_line({0, 0}, {2, 0});
  open_structure("S");
  draw_marker(MARKER_PLUS, {-1, -1});
  draw_reference("PART", {10, 20}, 90, 3);  // the line becomes (10, 20) to (10, 26)
  close_structure("S");
  Point low{0, 0}, high{0, 0};
  ASSERT_EQ(inquire_structure_extents("S", low, high), 1);
  EXPECT_NEAR(low.x, -1, 0.01);
  EXPECT_NEAR(low.y, -1, 0.01);
  EXPECT_NEAR(high.x, 10, 0.01);
  EXPECT_NEAR(high.y, 26, 0.01);

  open_structure("EMPTY");
  close_structure("EMPTY");
  EXPECT_EQ(inquire_structure_extents("EMPTY", low, high), 0);
  EXPECT_EQ(inquire_structure_extents("NONE", low, high), 0);
  EXPECT_EQ(log_lines(), (Lines{"Structure in INQUIRE STRUCTURE EXTENTS does not exist NONE"}));
}

TEST_F(Bounds, AStructuresExtentFollowsTheChangesOfWhatItPlaces) {
  set_element_id(1);
  open_structure("PART");
  draw_line({0, 0}, {1, 1});
  open_structure("S");
  draw_reference("PART", {0, 0}, 0, 1);
  Point low{0, 0}, high{0, 0};
  ASSERT_EQ(inquire_structure_extents("S", low, high), 1);
  EXPECT_NEAR(high.x, 1, 0.01);

  open_structure("PART");
  set_element_id(2);
  draw_line({0, 0}, {40, 1});
  ASSERT_EQ(inquire_structure_extents("S", low, high), 1);
  EXPECT_NEAR(high.x, 40, 0.01);

  delete_element("PART", 2);
  ASSERT_EQ(inquire_structure_extents("S", low, high), 1);
  EXPECT_NEAR(high.x, 1, 0.01);

  change_structure_name("PART", "GONE");  // the reference renamed with it
  ASSERT_EQ(inquire_structure_extents("S", low, high), 1);
  change_reference_name("S", -1, "GONE", "NOWHERE");
  EXPECT_EQ(inquire_structure_extents("S", low, high), 0);
}

TEST_F(Bounds, AReferenceCycleGivesTheUnionOfItsStructuresAndIsNeverClosed) {
  open_structure("A");
  draw_line({0, 0}, {1, 0});
  draw_reference("B", {0, 0}, 0, 1);
  open_structure("B");
  draw_line({0, 0}, {0, 7});
  draw_reference("A", {5, 0}, 0, 1);
  close_structure("B");
  Point low{0, 0}, high{0, 0};
  ASSERT_EQ(inquire_structure_extents("A", low, high), 1);
  EXPECT_NEAR(high.y, 7, 0.01);
  EXPECT_FALSE(structure_extent(find_structure("A")).closed);
  EXPECT_FALSE(structure_extent(find_structure("B")).closed);
}

TEST_F(Bounds, ARedrawCutsNothingOutsideTheWindowAndKeepsWhatTouchesItsEdge) {
  open_structure("S");
  set_color(2);
  draw_circle({80, 0}, 5);                 // wholly right of the window (-50 .. 50)
  draw_circle({0, 0}, 5);                  // inside
  draw_ellipse({-50 - 7, 20}, 7, 3, 0);    // its right end touches the left edge
  close_structure("S");
  SegmentRecorder recorder;
  post_structure_to_view("S", "V");
  for (const Point& p : recorder.ends()) EXPECT_LT(p.x, 60) << "a chord of the circle outside the window";
  EXPECT_GT(pixels_in(2, {-50, 19}, {-49.5, 21}), 0);
}

// A window over a small part of a large structure is drawn from what its index finds there:
// the screen must be the one a walk of the same elements draws, also where an element only
// touches the window's edge or reaches into it by its marker strokes or letters.
TEST_F(Bounds, AZoomedWindowOverALargeStructureShowsWhatAWalkShows) {
  auto screen_after_zoom = [](int fillers) {
    fresh_store();
    open_screen_view("V");
    open_structure("PART");
    set_color(5);
    draw_line({0, 0}, {4, 0});
    open_structure("S");
    post_structure_to_view("S", "V");
    Point a{-10, -8};
    Point b{10, 8};
    zoom("V", a, b);
    Point viewport_min, viewport_max, lo, hi;
    inquire_view_transformation("V", viewport_min, viewport_max, lo, hi);
    for (int i = 0; i < fillers; ++i) draw_line({40 + i * 0.05, 30}, {40 + i * 0.05, 31});  // far from the window
    // Each in a colour of its own, so that the walk shows it came into the window.
    set_color(2);
    draw_ellipse({lo.x - 3, 0}, 3, 2, 0);  // its right end touches the left edge
    set_color(3);
    draw_marker(MARKER_STAR, {hi.x + 0.1, 2});  // right of it, its strokes reach in
    set_text_color(4);
    draw_text(0, {lo.x - 1, -2}, "ABCDEFGH", 0, 0, 0);  // left of it, its letters reach in
    draw_reference("PART", {-2, lo.y - 0.5}, 90, 1);  // below it, the part runs up into it
    set_color(8);
    draw_line({-40, -30}, {40, 30});  // through it
    draw_circle({30, 0}, 3);          // outside
    zoom("V", a, b);
    std::vector<int> values;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) values.push_back(qv::platform::pixel_value(x, y));
    return values;
  };
  const std::vector<int> walked = screen_after_zoom(0);
  const std::vector<int> indexed = screen_after_zoom(100);
  ASSERT_EQ(indexed.size(), walked.size());
  int differing = 0;
  for (size_t i = 0; i < walked.size(); ++i) differing += indexed[i] != walked[i];
  EXPECT_EQ(differing, 0);
  for (int16_t color : {2, 3, 4, 5, 8})
    EXPECT_GT(std::count(walked.begin(), walked.end(), map_color(color)), 0) << color;
}

TEST_F(Bounds, ACopySmallerThanAPixelIsOnePixelOfTheColourDrawnLast) {
  open_structure("PART");
  set_color(3);
  draw_circle({0, 0}, 1);
  set_color(5);
  draw_line({-1, 0}, {1, 0});
  open_structure("S");
  draw_reference("PART", {10, 10}, 0, 0.01);  // 0.02 units: an eighth of a pixel
  close_structure("S");
  post_structure_to_view("S", "V");
  EXPECT_EQ(pixels_in(5, {-50, -40}, {50, 40}), 1);
  EXPECT_EQ(pixels_in(3, {-50, -40}, {50, 40}), 0);
  EXPECT_EQ(pixels_in(5, {9.8, 9.8}, {10.2, 10.2}), 1);
  EXPECT_EQ(log_lines(), Lines{});  // no circle too small to cut was tried
}
