// A whole drawing, every element type with references nested two deep and a filled shape,
// shown in two views with different windows, then erased and hidden.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "qv/machine.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

constexpr int16_t LEFT_BACKGROUND = 0;
constexpr int16_t RIGHT_BACKGROUND = 8;
constexpr int16_t FILL = 2;
constexpr int16_t HUB = 7;

struct Box {
  int x0, y0, x1, y1;
};

// The screen box of a world box in a view, through that view's own mapping.
Box box_of(const char* view, Point a, Point b) {
  current().renderer.current_view = find_view(view);
  select_view_transform();
  const DevicePoint p = world_to_device(a);
  const DevicePoint q = world_to_device(b);
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// The colour indices (through the colour map) that the pixels of a box show.
std::set<int> values_in(const Box& box) {
  std::set<int> values;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) values.insert(qv::platform::pixel_value(x, y));
  return values;
}

int count_in(const Box& box, int16_t color) {
  int n = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) n += qv::platform::pixel_value(x, y) == map_color(color);
  return n;
}

// Inside a view's frame: its viewport less one pixel all round.
Box inside_of(const char* view) {
  const View* v = find_view(view);
  DevicePoint top_left, bottom_right;
  ndc_box_to_device(v->viewport_min, v->viewport_max, top_left, bottom_right);
  return {top_left.x + 1, top_left.y + 1, bottom_right.x - 1, bottom_right.y - 1};
}

void open_two_views() {
  Point a{0, 0}, b{0.5, device_info().ndc_height};
  open_view("LEFT", a, b, LEFT_BACKGROUND, 1);
  Point c{0.5, 0}, d{1, device_info().ndc_height};
  open_view("RIGHT", c, d, RIGHT_BACKGROUND, 1);
  set_window("RIGHT", 60, 60);
  pan("RIGHT", {10, -15});
}

// HUB, placed turned and halved inside WHEEL, placed inside the drawing.
void build_drawing(const char* name) {
  open_structure("HUB");
  set_color(HUB);
  set_interior_style(1);
  draw_rectangle({0, 0}, 10, 10, 0, 0);
  draw_line({-8, 0}, {8, 0});
  open_structure("WHEEL");
  set_color(11);
  draw_circle({0, 0}, 9);
  draw_reference("HUB", {0, 0}, 45, 0.5);
  open_structure(name);
  set_element_id(1);
  set_color(5);
  draw_marker(MARKER_STAR, {-35, 60});
  set_color(1);
  set_line_style(2);
  draw_line({-40, 50}, {40, 50});
  set_line_style(0);
  set_color(6);
  draw_circle({-25, 25}, 10);
  set_interior_style(0);
  set_color(FILL);
  draw_rectangle({20, 25}, 20, 12, 2, 0);
  set_interior_style(1);
  set_color(3);
  draw_arc({0, 0}, 12, 30, 240);
  set_color(12);
  set_line_width(3);
  draw_ellipse({25, -5}, 12, 6, 30);
  set_line_width(1);
  set_color(10);
  draw_arrow({-25, -5}, 8, 6, 90);
  set_color(5);
  const Point box[4] = {{-38, -30}, {-22, -30}, {-22, -42}, {-38, -42}};
  draw_polyline(MARKER_BOX, 1, 4, box);
  set_color(14);
  const Point bezier[4] = {{-10, -20}, {-5, -5}, {5, -35}, {10, -20}};
  draw_bezier(bezier);
  set_color(15);
  const Point spline[5] = {{-10, 35}, {-5, 42}, {0, 32}, {5, 42}, {10, 35}};
  draw_bspline(5, spline);
  set_text_color(1);
  draw_text(0, {-40, -62}, "QV", 0, 0, 0);
  set_text_color(13);
  draw_text(1, {0, -62}, "PICTOR", 6, 4, 10);
  draw_reference("WHEEL", {25, -40}, 0, 1);
  close_structure(name);
}

class TwoViews : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_two_views();
    build_drawing("DRAWING");
    post_to_all_views("DRAWING");
  }
};

}  // namespace

TEST_F(TwoViews, ShowTheDrawingThroughTheirOwnWindows) {
  ASSERT_TRUE(qv::platform::save_screenshot("two_views.png"));
  EXPECT_EQ(log_lines(), Lines{});
  struct Case {
    const char* view;
    int16_t background;
    std::set<int16_t> colors;  // of the elements the view's window holds
  };
  for (const Case& c : {Case{"LEFT", LEFT_BACKGROUND, {1, 3, 5, 6, 10, 11, 12, 13, 14, 15}},
                        Case{"RIGHT", RIGHT_BACKGROUND, {3, 6, 11, 12, 13, 14}}}) {
    SCOPED_TRACE(c.view);
    // The rounded rectangle is filled, and the hub shows inside the wheel, two levels down.
    EXPECT_EQ(values_in(box_of(c.view, {16, 23}, {24, 27})), std::set<int>{map_color(FILL)});
    EXPECT_GT(count_in(box_of(c.view, {20, -45}, {30, -35}), HUB), 0);
    std::set<int16_t> shown;
    for (int16_t color = 1; color < 16; ++color)
      if (color != FILL && color != HUB && color != c.background && count_in(inside_of(c.view), color) > 0) shown.insert(color);
    EXPECT_EQ(shown, c.colors);
  }
  // The right window is 60 wide against 100 on the left: the fill is larger there.
  EXPECT_GT(count_in(inside_of("RIGHT"), FILL), 2 * count_in(inside_of("LEFT"), FILL));
}

TEST_F(TwoViews, ErasingEveryElementLeavesOnlyTheBackgrounds) {
  delete_element("DRAWING", 1);
  EXPECT_EQ(values_in(inside_of("LEFT")), std::set<int>{map_color(LEFT_BACKGROUND)});
  EXPECT_EQ(values_in(inside_of("RIGHT")), std::set<int>{map_color(RIGHT_BACKGROUND)});
}

TEST_F(TwoViews, HidingTheDrawingLeavesTheOtherStructuresAlone) {
  open_structure("OTHER");
  set_color(4);
  draw_marker(MARKER_DISC, {-40, 70});
  close_structure("OTHER");
  post_to_all_views("OTHER");
  structure_visibility("DRAWING", OFF);
  EXPECT_EQ(values_in(inside_of("LEFT")), (std::set<int>{map_color(LEFT_BACKGROUND), map_color(4)}));
  EXPECT_EQ(values_in(inside_of("RIGHT")), std::set<int>{map_color(RIGHT_BACKGROUND)});
  structure_visibility("DRAWING", ON);
  EXPECT_EQ(values_in(box_of("RIGHT", {16, 23}, {24, 27})), std::set<int>{map_color(FILL)});
}
