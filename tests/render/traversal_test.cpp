// The traversal: elements drawn and erased through views and nested references.
#include <cmath>

#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"
#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

namespace {

// The fixture opens the store first, then the view, then sets the colour, so every element a test
// adds is red unless it says otherwise. Tests post a structure to "V" and count red pixels in
// world boxes placed where the drawing must, or must not, appear.
class Traversal : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
    set_color(RED);
  }
  static constexpr int16_t RED = 2;
};

// The literal has to match Traversal::RED, which is protected and so cannot be named here.
int red_in(Point a, Point b) { return pixels_in(2, a, b); }

}  // namespace

// The line from (2, 0) to (10, 0) must become (0, 2) to (0, 10) by MIDDLE's turn, then (20, 2) to
// (20, 10) by OUTER's shift. Each box that must stay empty catches one wrong way of combining the
// two.
TEST_F(Traversal, NestedPlacementsApplyTheInnerOneFirst) {
  open_structure("INNER");
  draw_line({2, 0}, {10, 0});
  open_structure("MIDDLE");
  draw_reference("INNER", {0, 0}, 90, 1);
  open_structure("OUTER");
  draw_reference("MIDDLE", {20, 0}, 0, 1);
  close_structure("OUTER");
  post_structure_to_view("OUTER", "V");
  // Turned upright, then moved right: a vertical stroke at x = 20.
  EXPECT_GT(red_in({19, 3}, {21, 9}), 0);
  // Shifting before turning would put the stroke at (0, 22) to (0, 30), inside this box.
  EXPECT_EQ(red_in({-50, 12}, {50, 40}), 0);
  // Losing the turn would leave it lying at (22, 0) to (30, 0).
  EXPECT_EQ(red_in({21.5, -1}, {50, 1}), 0);
}

// The quarter circle runs from (20, 0) to (0, 20) and must turn to run from (0, 20) to (-20, 0).
// Both boxes stop one unit short of the axes, because the point (0, 20) belongs to the arc before
// and after the turn.
TEST_F(Traversal, AnArcPlacedWithARotationTurnsWithIt) {
  open_structure("ARC");
  draw_arc({0, 0}, 20, 0, 90);
  open_structure("TOP");
  draw_reference("ARC", {0, 0}, 90, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  EXPECT_GT(red_in({-21, 1}, {-1, 21}), 0);
  EXPECT_EQ(red_in({1, 1}, {21, 21}), 0);
}

TEST_F(Traversal, AHiddenClassStaysHiddenInsideReferences) {
  open_structure("PART");
  draw_line({-10, 0}, {10, 0});
  open_structure("TOP");
  draw_reference("PART", {0, 20}, 0, 1);
  close_structure("TOP");
  // The class is hidden before TOP is posted, so the first drawing already has to respect it two
  // structures down.
  set_class_visibility("V", CLASS_GEOMETRY, OFF);
  post_structure_to_view("TOP", "V");
  EXPECT_EQ(count_pixels(map_color(RED)), 0);
  set_class_visibility("V", CLASS_GEOMETRY, ON);
  pan("V", {0, 0});  // showing a class draws only the posted structures' own elements of it
  EXPECT_GT(red_in({-9, 19}, {9, 21}), 0);
}

TEST_F(Traversal, AReferenceToAMissingStructureShowsOnceItExists) {
  open_structure("TOP");
  draw_reference("LATER", {0, 20}, 0, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  EXPECT_EQ(count_pixels(map_color(RED)), 0);
  open_structure("LATER");
  draw_line({-10, 0}, {10, 0});
  close_structure("LATER");
  // The window is already centred on (0, 0), so this pan changes nothing but makes the view draw
  // again, now that LATER exists.
  pan("V", {0, 0});
  EXPECT_GT(red_in({-9, 19}, {9, 21}), 0);
}

TEST_F(Traversal, ErasingAFilledShapeLeavesOnlyTheBackground) {
  open_structure("A");
  set_interior_style(0);
  set_line_width(3);
  draw_rectangle({0, 0}, 20, 10, 0, 0);
  open_structure("B");
  draw_line({-40, 30}, {40, 30});
  close_structure("B");
  post_structure_to_view("A", "V");
  post_structure_to_view("B", "V");
  ASSERT_GT(red_in({-2, -2}, {2, 2}), 0);  // the inside is filled
  // The box checked next reaches 5 units beyond the rectangle on each side, so remains of its wide
  // outline would be counted too. B, outside that box, must survive.
  structure_visibility("A", OFF);
  EXPECT_EQ(red_in({-15, -10}, {15, 10}), 0);
  EXPECT_GT(red_in({-30, 29}, {30, 31}), 0);
}

TEST_F(Traversal, TextDrawsWithASolidLine) {
  open_structure("S");
  // S is posted while still open, so each element is drawn as it is added. That is how the line's
  // style gets into the drawing state read below.
  post_structure_to_view("S", "V");
  set_line_style(3);
  draw_line({-10, 0}, {10, 0});
  ASSERT_EQ(drawing_state().line_style, 3);
  draw_text(1, {0, 10}, "T", 4, 4, 0);
  EXPECT_EQ(drawing_state().line_style, 0);
}

TEST_F(Traversal, NonFiniteNumbersNeverReachTheScreen) {
  open_structure("OTHER");
  // OTHER is never posted itself, so its line could only show through the reference with the NaN
  // angle.
  draw_line({-10, 5}, {10, 5});
  open_structure("S");
  post_structure_to_view("S", "V");
  draw_line({0, 0}, {NAN, 5});
  draw_line({-INFINITY, 0}, {0, 5});
  draw_circle({0, 0}, INFINITY);
  draw_rectangle({NAN, 0}, 5, 5, 0, 0);
  draw_text(0, {NAN, 0}, "T", 0, 0, 0);
  draw_reference("OTHER", {0, 0}, NAN, 1);
  EXPECT_EQ(count_pixels(map_color(RED)), 0);

  // A finite line in the same structure does show, which proves that the zero above did not come
  // from S being invisible.
  draw_line({-10, 0}, {10, 0});
  const int shown = count_pixels(map_color(RED));
  ASSERT_GT(shown, 0);
  // A window of no number is refused: the line stays as it was drawn.
  set_window("V", INFINITY, 10);
  EXPECT_EQ(count_pixels(map_color(RED)), shown);
}

TEST_F(Traversal, AnElementOfAReferencedStructureIsErasedWhereverItShows) {
  // TOP places PART above the centre and OPEN, the open structure, below it.
  open_structure("PART");
  set_element_id(1);
  draw_line({-10, 0}, {10, 0});
  open_structure("OPEN");
  set_element_id(2);
  draw_line({-10, 0}, {10, 0});
  open_structure("TOP");
  draw_reference("PART", {0, 20}, 0, 1);
  draw_reference("OPEN", {0, -20}, 0, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  // PART now shows twice, at y = 20 through TOP and at y = 0 on its own; OPEN shows once, at y =
  // -20.
  post_structure_to_view("PART", "V");
  // OPEN is made the open structure again, so the deletion below works on a structure other than
  // the open one.
  open_structure("OPEN");
  ASSERT_GT(red_in({-9, 19}, {9, 21}), 0);
  ASSERT_GT(red_in({-9, -1}, {9, 1}), 0);
  ASSERT_GT(red_in({-9, -21}, {9, -19}), 0);

  delete_element("PART", 1);
  EXPECT_EQ(red_in({-9, 19}, {9, 21}), 0);
  EXPECT_EQ(red_in({-9, -1}, {9, 1}), 0);
  EXPECT_GT(red_in({-9, -21}, {9, -19}), 0);
}

TEST_F(Traversal, AFilledPolylineIsFilledWithinItsOutlineAloneThenMarked) {
  open_structure("S");
  post_structure_to_view("S", "V");
  set_interior_style(0);
  const Point square[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  for (int16_t marker : {int16_t(MARKER_PLUS), int16_t(MARKER_BOX)}) {
    SCOPED_TRACE(marker);
    // Emptying S takes away the previous marker's drawing, which would otherwise satisfy the
    // checks of this round.
    empty_structure("S");
    draw_polyline(marker, 1, 4, square);
    EXPECT_GT(red_in({-9, -9}, {9, 9}), 0);
    EXPECT_EQ(pixels_in(0, {-9, -9}, {9, 9}), 0);  // filled throughout
    // Beyond the reach of the vertex markers, on every side.
    EXPECT_EQ(red_in({12, -9}, {30, 9}), 0);
    EXPECT_EQ(red_in({-30, -9}, {-12, 9}), 0);
    EXPECT_EQ(red_in({-9, 12}, {9, 30}), 0);
    EXPECT_EQ(red_in({-9, -30}, {9, -12}), 0);
    // The box begins 0.2 units, more than a pixel, outside the edge at x = 10, so the fill alone
    // cannot colour it.
    EXPECT_GT(red_in({10.2, 9}, {10.6, 11}), 0);  // a marker stands at (10, 10)
  }
}
