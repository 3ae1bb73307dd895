// Repair after an erase: what the erased element crossed is drawn again where the erase cut it,
// so no hole remains.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

namespace {

constexpr int16_t UNDER = 3;
constexpr int16_t OVER = 5;

class Repair : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }
};

int under_pixels() { return pixels_in(UNDER, {-50, -40}, {50, 40}); }

// What `draw` adds, in the colour OVER with id 2, goes into "S", posted over what is there.
void draw_over(const std::function<void()>& draw) {
  open_structure("S");
  post_structure_to_view("S", "V");
  set_element_id(2);
  set_color(OVER);
  draw();
  close_structure("S");
}

struct Case {
  const char* what;
  std::function<void()> draw;   // into the open structure "S", with id 2
  std::function<void()> erase;
};

}  // namespace

TEST_F(Repair, WhatAnErasedElementCrossedHasNoHoleAfterwards) {
  const std::vector<Case> cases = {
      {"a deleted line", [] { draw_line({0, -30}, {0, 30}); }, [] { delete_element("S", 2); }},
      {"a deleted wide line",
       [] {
         set_line_width(7);
         draw_line({-10, -30}, {10, 30});
       },
       [] { delete_element("S", 2); }},
      {"a deleted filled rectangle",
       [] {
         set_interior_style(0);
         draw_rectangle({0, 0}, 20, 10, 0, 30);
       },
       [] { delete_element_range("", 2, 2); }},
      {"a reference moved away",
       [] { draw_reference("PART", {0, 0}, 0, 1); },
       [] { change_reference_abs("S", "PART", 2, {30, -20}, 0, 1); }},
      {"a structure made invisible", [] { draw_line({-10, -30}, {10, 30}); }, [] { structure_visibility("S", OFF); }},
      {"a structure placed by a reference made invisible",
       [] { draw_reference("PART", {0, 0}, 0, 1); },
       [] { structure_visibility("PART", OFF); }},
      {"a structure emptied", [] { draw_line({-10, -30}, {10, 30}); }, [] { empty_structure("S"); }},
      {"a class hidden in the view",
       [] {
         set_text_color(OVER);
         draw_text(0, {-10, -0.5}, "HHHHHHHH", 0, 0, 0);
       },
       [] { set_class_visibility("V", CLASS_NOTE, OFF); }},
      {"a structure unposted from a view it shares with another",
       [] { draw_line({-10, -30}, {10, 30}); },
       [] { unpost_structure_from_view("S", "V"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    open_screen_view("V");
    open_structure("PART");
    set_color(OVER);
    draw_circle({0, 0}, 4);
    draw_line({-6, -6}, {6, 6});
    open_structure("UNDER");
    set_color(UNDER);
    draw_line({-45, 0}, {45, 0});
    draw_line({-45, 2}, {45, -2});
    draw_line({-45, 30}, {45, 30});
    post_structure_to_view("UNDER", "V");
    const int whole = under_pixels();
    draw_over(c.draw);
    ASSERT_LT(under_pixels(), whole);  // what S drew covers some of it
    c.erase();
    EXPECT_EQ(under_pixels(), whole);
    EXPECT_EQ(pixels_in(OVER, {-20, -20}, {20, 20}), 0);
  }
}

// A structure of many elements is repaired through its index: what lies near the erased box is
// found there, also what reaches into it only by its line width, its marker strokes or the
// structure it places, and what merely ends on its edge.
TEST_F(Repair, ALargeStructureFindsWhatCrossedTheErasedElementThroughItsIndex) {
  const std::vector<Case> cases = {
      {"a line across it", [] { draw_line({-45, 5}, {45, 5}); }, nullptr},
      {"a line that ends on it", [] { draw_line({-45, 10}, {0, 10}); }, nullptr},
      {"a wide line beside it",
       [] {
         set_line_width(61);
         draw_line({-4, -30}, {-4, 30});
         set_line_width(1);
       },
       nullptr},
      {"a marker beside it", [] { draw_marker(MARKER_PLUS, {0.6, 20}); }, nullptr},
      {"a reference placing a line across it", [] { draw_reference("BAR", {0, -20}, 0, 1); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    open_screen_view("V");
    open_structure("BAR");
    set_color(UNDER);
    draw_line({-30, 0}, {30, 0});
    open_structure("UNDER");
    set_color(8);
    for (int i = 0; i < 100; ++i) draw_line({40 + i * 0.05, -38}, {40 + i * 0.05, -37});
    set_color(UNDER);
    c.draw();
    post_structure_to_view("UNDER", "V");
    const int whole = under_pixels();
    draw_over([] { draw_line({0, -30}, {0, 30}); });
    ASSERT_LT(under_pixels(), whole) << whole;
    delete_element("S", 2);
    EXPECT_EQ(under_pixels(), whole);
  }
}

TEST_F(Repair, AFramedViewKeepsItsWholeFrameWhereAnErasedElementLayOnIt) {
  const std::vector<std::pair<const char*, std::function<void()>>> erases = {
      {"deleted", [] { delete_element("S", 2); }},
      {"made invisible", [] { structure_visibility("S", OFF); }},
      {"unposted", [] { unpost_structure_from_view("S", "V"); }},
  };
  for (const auto& [what, erase] : erases) {
    SCOPED_TRACE(what);
    fresh_store();
    open_screen_view("V", 0, 1);
    const int16_t frame_value = map_color(1);
    const int frame = count_pixels(frame_value);
    ASSERT_EQ(frame, 2 * 640 + 2 * 480 - 4);
    // Another structure keeps the view from being left empty, which would clear it whole.
    open_structure("OTHER");
    post_structure_to_view("OTHER", "V");
    draw_over([] {
      draw_line({-50, -40}, {50, -40});
      draw_line({50, -40}, {50, 40});
      draw_line({50, 40}, {-50, 40});
      draw_line({-50, 40}, {-50, -40});
    });
    ASSERT_LT(count_pixels(frame_value), frame);  // the lines lie on the frame
    erase();
    EXPECT_EQ(count_pixels(frame_value), frame);
    EXPECT_EQ(count_pixels(map_color(OVER)), 0);
  }
}

namespace {

std::vector<int> screen_values() {
  std::vector<int> values;
  for (int y = 0; y < qv::platform::screen_height(); ++y)
    for (int x = 0; x < qv::platform::screen_width(); ++x) values.push_back(qv::platform::pixel_value(x, y));
  return values;
}

// Lines (some wide), circles and arcs large and small, polylines, markers and filled rectangles,
// crowded over the window and past its edges, ids from 1. All solid: a dashed element that
// starts on the row or column where the one before it ended goes on in its phase, which a
// repair that skips that one does not know.
void draw_crowd(std::mt19937& random, int count) {
  std::uniform_real_distribution<double> across(-60, 60), size(0.2, 25), angle(0, 360);
  open_structure("S");
  for (int id = 1; id <= count; ++id) {
    set_element_id(id);
    set_color(int16_t(1 + random() % 15));
    set_line_width(random() % 6 == 0 ? int16_t{5} : int16_t{1});
    set_interior_style(1);
    const Point at{across(random), across(random) * 0.7};
    switch (random() % 6) {
      case 0: draw_line(at, {at.x + size(random) - 12, at.y + size(random) - 12}); break;
      case 1: draw_circle(at, size(random)); break;
      case 2: draw_arc(at, size(random), angle(random), angle(random) - 180); break;
      case 3: {
        const Point points[] = {at, {at.x + 5, at.y + 1}, {at.x + 3, at.y - 6}};
        draw_polyline(MARKER_NONE, 0, 3, points);
        break;
      }
      case 4: draw_marker(int16_t(random() % 5), at); break;
      default:
        set_interior_style(0);
        draw_rectangle(at, 3, 2, 0, angle(random));
        break;
    }
  }
  close_structure("S");
}

}  // namespace

// Whatever a deleted element crossed, the repair leaves the screen as a redraw of what is left
// draws it: through the index of a large structure, where curves pass round the box or through
// it and lines cross its clip box.
TEST_F(Repair, LeavesTheScreenAsARedrawOfWhatIsLeftDrawsIt) {
  std::mt19937 random(29);
  constexpr int COUNT = 800;
  draw_crowd(random, COUNT);
  post_structure_to_view("S", "V");
  std::vector<int> ids(COUNT);
  for (int i = 0; i < COUNT; ++i) ids[i] = i + 1;
  std::shuffle(ids.begin(), ids.end(), random);
  for (int id : std::vector<int>(ids.begin(), ids.begin() + 30)) {
    SCOPED_TRACE(id);
    delete_element("S", id);
    const std::vector<int> repaired = screen_values();
    set_window("V", 100, 80);  // drawn again whole
    const std::vector<int> redrawn = screen_values();
    const auto differ = std::mismatch(repaired.begin(), repaired.end(), redrawn.begin());
    if (differ.first == repaired.end()) continue;
    const long at = differ.first - repaired.begin();
    const int width = qv::platform::screen_width();
    ADD_FAILURE() << "first at pixel " << at % width << "," << at / width << ": repaired " << *differ.first
                  << ", redrawn " << *differ.second;
  }
}
