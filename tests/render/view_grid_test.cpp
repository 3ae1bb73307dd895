// A view's grid: dots at the multiples of its spacing under the elements, following the
// window, kept through erasing, and none where they would stand too close.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "qv/pictor_grid.hpp"
#include "support/fresh_store.hpp"
#include "support/log.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

namespace {

// Differs from colour 1 of the frame and colour 5 of the covering lines, so that looking for this
// colour finds dots alone.
constexpr int16_t DOTS = 3;

// Where the public conversions put every grid point of the view's window: the pixels the dots
// must take, the frame's pixels left out of a bordered view.
Pixels expected_dots(const char* view, double spacing, bool bordered = false) {
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(view, viewport_min, viewport_max, window_min, window_max);
  DeviceInfo display;
  inquire_display(display);
  Pixels dots;
  // Starts at the first multiple inside the window: for -40 to 40 and a spacing of 10, j runs from
  // -4 to 4. Multiplying a whole count by the spacing avoids the error that repeated adding would
  // build up.
  for (double j = std::ceil(window_min.y / spacing); j * spacing <= window_max.y; ++j)
    for (double i = std::ceil(window_min.x / spacing); i * spacing <= window_max.x; ++i) {
      const double x = i * spacing, y = j * spacing;
      Point ndc;
      DevicePoint pixel;
      world_to_ndc(view, {x, y}, ndc);
      ndc_to_pixel(ndc, pixel);
      // The frame is taken to be the outermost pixels of the display, so bordered is right only
      // for a view that covers the whole screen.
      const bool on_frame = pixel.x <= 0 || pixel.y <= 0 || pixel.x >= display.max_x || pixel.y >= display.max_y;
      if (!(bordered && on_frame)) dots.push_back({pixel.x, pixel.y});
    }
  // World rows are visited upwards while pixel rows count downwards. Sorting gives the order of
  // lit_pixels, which comparing the vectors depends on.
  return sorted(dots);
}

// Takes a pixel value, not a colour index, so callers go through map_color. The scan runs row by
// row, so the result compares with expected_dots without sorting.
Pixels pixels_of(int value) {
  Pixels found;
  for (int y = 0; y < qv::platform::screen_height(); ++y)
    for (int x = 0; x < qv::platform::screen_width(); ++x)
      if (qv::platform::pixel_value(x, y) == value) found.push_back({x, y});
  return found;
}

class ViewGrid : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }
};

TEST_F(ViewGrid, DotsStandAtTheMultiplesOfTheSpacingAndFollowTheWindow) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the first window", [] {}},
      {"panned",
       [] {
         pan("V", {3.5, -2.25});
       }},
      {"zoomed in",
       [] {
         Point a{-20, -10}, b{25, 30};
         zoom("V", a, b);
       }},
      {"a window far from the origin",
       [] {
         pan("V", {512345.67, 5412345.89});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh, so that one case's pan or zoom does not carry into the next.
    fresh_store();
    open_screen_view("V");
    set_view_grid("V", 10, DOTS);
    // The window changes after the grid is set, so the dots have to move with it.
    c.change();
    const Pixels expected = expected_dots("V", 10);
    // Guards against comparing two empty lists. The zoomed window has the fewest dots, 5 columns
    // by 5 rows.
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(lit_pixels(), expected);
    EXPECT_EQ(pixels_of(map_color(DOTS)), expected);
  }
}

// The closer direction decides: 1.33 units are 8.5 pixels across but only 7.96 up, so no dots
// show, while 1.34 units are 8.02 up and they do.
TEST_F(ViewGrid, ShowsNoDotsWhereTheyWouldStandCloserThanEightPixels) {
  // The first window: 6.39 pixels a unit across, 5.9875 up; 8 pixels up take 1.3361 units.
  struct Case {
    double spacing;
    int16_t shown;
  };
  for (const Case& c : {Case{1.33, OFF}, Case{1.34, ON}, Case{0.001, OFF}}) {
    SCOPED_TRACE(c.spacing);
    set_view_grid("V", c.spacing, DOTS);
    double spacing = 0;
    int16_t color = 0, shown = -1;
    ASSERT_EQ(inquire_view_grid("V", spacing, color, shown), 1);
    // The spacing is reported as it was set even while the dots are held back.
    EXPECT_EQ(spacing, c.spacing);
    EXPECT_EQ(color, DOTS);
    EXPECT_EQ(shown, c.shown);
    // expected_dots runs only when dots should show; for 0.001 it would step through some 8
    // billion points.
    EXPECT_EQ(lit_pixels(), c.shown == ON ? expected_dots("V", c.spacing) : Pixels{});
  }
  // Zoomed in eight times, the dots of 1.33 show.
  Point a{-6.25, -5}, b{6.25, 5};
  zoom("V", a, b);
  // Set again because the loop left the spacing at 0.001, too close even in this window.
  set_view_grid("V", 1.33, DOTS);
  EXPECT_EQ(lit_pixels(), expected_dots("V", 1.33));
  // A spacing of 0 takes the grid away, unlike the negative ones, which are refused.
  set_view_grid("V", 0, DOTS);
  EXPECT_EQ(lit_pixels(), Pixels{});
}

TEST_F(ViewGrid, DotsUnderAnErasedOrMovedElementShowAgain) {
  struct Case {
    const char* what;
    std::function<void()> erase;
  };
  // Four ways for an element to leave the screen, each of which must bring back the dots it
  // covered.
  const Case cases[] = {
      {"deleted", [] { delete_element("S", 2); }},
      {"moved off the screen",
       [] {
         const int32_t id = 2;
         transform_elements("S", 1, &id, translation({500, 500}));
       }},
      {"hidden", [] { structure_visibility("S", OFF); }},
      {"unposted", [] { unpost_structure_from_view("S", "V"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    open_screen_view("V");
    set_view_grid("V", 10, DOTS);
    open_structure("S");
    post_structure_to_view("S", "V");
    // Both lines below get this id, so deleting or moving element 2 takes them together.
    set_element_id(2);
    set_color(5);
    set_line_width(5);
    draw_line({-50, 0}, {50, 0});      // over a row of dots
    draw_line({-20, -40}, {-20, 40});  // and a column
    // Makes sure that the lines did cover dots; otherwise the check after the erasing would prove
    // nothing.
    EXPECT_LT(pixels_of(map_color(DOTS)).size(), expected_dots("V", 10).size());
    c.erase();
    // lit_pixels counts any colour, so a leftover pixel of the lines fails this as surely as a
    // missing dot.
    EXPECT_EQ(lit_pixels(), expected_dots("V", 10));
  }
}

TEST_F(ViewGrid, DotsStayInsideTheFrameOfABorderedView) {
  Point a{0, 0}, b{1, device_info().ndc_height};
  open_view("V", a, b, 0, 1);
  // Counted before the grid exists. Multiples of 10 fall on the window's edges at x = -50 and 50,
  // so dots drawn there would overwrite frame pixels and lower the count.
  const int frame = count_pixels(map_color(1));
  set_view_grid("V", 10, DOTS);
  EXPECT_EQ(pixels_of(map_color(DOTS)), expected_dots("V", 10, true));
  EXPECT_EQ(count_pixels(map_color(1)), frame);
}

// Without the fixture, each round resets the machine to its adapter before opening Pictor, and
// closes it before the next reset.
TEST(ViewGridOnEveryAdapter, DotsShowAtTheirPixels) {
  using qv::platform::Profile;
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    SCOPED_TRACE(qv::platform::profile_name(profile));
    qv::platform::reset_machine({.profile = profile});
    open_graphics();
    open_screen_view("V");
    set_view_grid("V", 10, 1);
    // Compares lit pixels of any value, so the check does not depend on the value an adapter gives
    // colour 1.
    EXPECT_EQ(lit_pixels(), expected_dots("V", 10));
    close_graphics();
  }
}

TEST_F(ViewGrid, RefusesAViewThatDoesNotExistAndASpacingOutOfRange) {
  set_view_grid("V", 10, DOTS);
  // The accepted grid is the reference: every refused call must leave it on the screen unchanged.
  const Pixels dots = lit_pixels();
  set_view_grid("NONE", 10, DOTS);
  EXPECT_EQ(last_error().message, std::string("View in SET VIEW GRID does not exist"));
  for (double spacing : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(spacing);
    set_view_grid("V", spacing, DOTS);
    EXPECT_EQ(last_error().message, std::string("The spacing specified in SET VIEW GRID is out of range"));
    EXPECT_EQ(lit_pixels(), dots);
  }
  double spacing = 0;
  int16_t color = 0, shown = 0;
  EXPECT_EQ(inquire_view_grid("NONE", spacing, color, shown), 0);
  EXPECT_EQ(last_error().message, std::string("View in INQUIRE VIEW GRID does not exist"));
}

}  // namespace
