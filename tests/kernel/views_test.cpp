// Views: viewports, windows fitted to them, posting, and the redraws and clears they cause.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"
#include "support/store_listing.hpp"

using namespace pictor;

namespace {

// Exercises views through the pictor calls: where a viewport may lie, how a window is fitted to
// it, and what posting, closing and class switches do to the screen. The window checks rest on one
// rule, that a window takes the viewport's aspect by growing its short side about the centre. The
// content checks draw red lines at different heights and count pixels there. Refused calls are
// followed by a look at the view as well as the log, since a refusal must leave the view as it
// was.
class Views : public FreshStore {};

constexpr int16_t RED = 2;

struct Window {
  Point min, max;
};

// The viewport is asked for because the inquiry returns all four corners, and is then dropped. A
// failed inquiry is reported with EXPECT_TRUE, as ASSERT_TRUE cannot be used in a function that
// returns a value.
Window window_of(const char* view) {
  Point viewport_min, viewport_max, window_min, window_max;
  EXPECT_TRUE(inquire_view_transformation(view, viewport_min, viewport_max, window_min, window_max));
  return {window_min, window_max};
}

// The tolerance leaves room for rounding in the fit while still catching a wrong aspect or centre.
void expect_window(const char* view, Window expected) {
  const Window w = window_of(view);
  EXPECT_NEAR(w.min.x, expected.min.x, 1e-4);
  EXPECT_NEAR(w.min.y, expected.min.y, 1e-4);
  EXPECT_NEAR(w.max.x, expected.max.x, 1e-4);
  EXPECT_NEAR(w.max.y, expected.max.y, 1e-4);
}

void open_wide_view(const char* name) {
  // Twice as wide as high, so fitted windows are 2 to 1. The corners need variables because
  // open_view writes them back in order.
  Point a{0.8, 0.4}, b{0, 0};
  open_view(name, a, b, 0, 0);
}

void structure_with_red_line(const char* name, double y) {
  open_structure(name);
  set_color(RED);
  draw_line({-10, y}, {10, y});
  close_structure(name);
}

// The box stops at x = -8 and 8, inside the line from -10 to 10, and reaches one unit above and
// below it.
int red_near(double y) { return pixels_in(RED, {-8, y - 1}, {8, y + 1}); }

}  // namespace

// The default width of 100 gives a height of 100 * 0.4 / 0.8 = 50.
TEST_F(Views, ANewWindowIsAHundredWideAndFittedToTheViewport) {
  Point a{0.8, 0.4}, b{0, 0};
  open_view("WIDE", a, b, 0, 0);
  EXPECT_EQ(a.x, 0);  // the caller's corners come back ordered
  EXPECT_EQ(b.x, 0.8);
  expect_window("WIDE", {{-50, -25}, {50, 25}});
  // 10 by 10 is too narrow for 2 to 1, so the width grows to 20.
  set_window("WIDE", 10, 10);
  expect_window("WIDE", {{-10, -5}, {10, 5}});
  // 10 by 2 is too flat, so the height grows to 5 and the width stays.
  set_window("WIDE", 10, 2);
  expect_window("WIDE", {{-5, -2.5}, {5, 2.5}});
}

TEST_F(Views, ZoomSpansTheCornersInAnyOrderAndPanKeepsTheSize) {
  open_wide_view("V");
  // All three pairs span the same 8 by 2 box. Its height grows to 4 about y = 1, which gives -1 to
  // 3. The bindings are copies, so zoom may reorder them freely.
  for (auto [a, b] : {std::pair<Point, Point>{{0, 0}, {8, 2}}, {{8, 2}, {0, 0}}, {{0, 2}, {8, 0}}}) {
    zoom("V", a, b);
    expect_window("V", {{0, -1}, {8, 3}});
  }
  // The size stays 8 by 4, so the new centre gives 6 to 14 and 8 to 12.
  pan("V", {10, 10});
  expect_window("V", {{6, 8}, {14, 12}});
  // The corners differ in y but share x; a box without width is refused just like a single point.
  Point a{0, 0}, b{0, 5};
  zoom("V", a, b);
  expect_window("V", {{6, 8}, {14, 12}});
  EXPECT_EQ(log_lines(), (Lines{"The corners specified in ZOOM are the same point "}));
}

// The forms by value take braced corners, leave the caller's as they are and say whether the
// call went in.
TEST_F(Views, OpenViewAtAndZoomToTakeTheirCornersAsValues) {
  // The upper corner is passed first, so the ordering has to happen inside the call: the
  // viewport's minimum x must come out as 0.1 although the corners are const.
  const Point high{0.9, 0.6}, low{0.1, 0.1};
  ASSERT_TRUE(open_view_at("V", high, low, 0, 0));
  EXPECT_EQ(high.x, 0.9) << "the caller's corner stays where it was";
  ASSERT_TRUE(zoom_to("V", {8, 2}, {0, 0}));
  Point viewport_min, viewport_max, window_min, window_max;
  ASSERT_EQ(inquire_view_transformation("V", viewport_min, viewport_max, window_min, window_max), 1);
  EXPECT_EQ(viewport_min.x, 0.1);
  EXPECT_EQ(viewport_max.y, 0.6);
  // The fit may add height but keeps the centre, so x is still centred between 0 and 8.
  EXPECT_DOUBLE_EQ((window_min.x + window_max.x) / 2, 4);
  EXPECT_FALSE(zoom_to("V", {0, 0}, {0, 5}));
  EXPECT_FALSE(zoom_to("NONE", {0, 0}, {1, 1}));
  EXPECT_FALSE(open_view_at("W", {0, 0}, {2, 0.5}, 0, 0));
  EXPECT_EQ(log_lines(), (Lines{"The corners specified in ZOOM are the same point ", "View in ZOOM does not exist NONE",
                                "The corners specified in OPEN VIEW are out of range W"}));
}

TEST_F(Views, OpenViewTakesCornersOnTheScreensEdgesAndRefusesOthers) {
  // The upper limit depends on the screen's shape, so it is asked of the device. The limit in x is
  // 1.
  const double top = device_info().ndc_height;
  struct Case {
    Point a, b;
    bool accepted;
  };
  // A corner exactly on the edge is accepted and one 0.01 beyond it is not. The last two cases lie
  // on the screen but have no width or no height.
  const Case cases[] = {
      {{0, 0}, {1, top}, true},     {{0.5, 0.1}, {1.01, 0.2}, false}, {{-0.01, 0}, {0.5, 0.5}, false},
      {{0, 0}, {0.5, top + 0.01}, false}, {{0.2, 0}, {0.2, 0.5}, false}, {{0, 0.3}, {0.5, 0.3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.b.x) + ", " + std::to_string(c.b.y));
    fresh_store();
    // open_view may swap the corners it is given, so it gets copies and the table stays constant.
    Point a = c.a, b = c.b;
    open_view("V", a, b, 0, 0);
    EXPECT_EQ(view_exists("V"), c.accepted);
    EXPECT_EQ(log_lines(), c.accepted ? Lines{} : Lines{"The corners specified in OPEN VIEW are out of range V"});
  }
}

TEST_F(Views, PointsThatAreNotNumbersAreRefusedAndTheViewStaysUsable) {
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    fresh_store();
    open_wide_view("V");
    Point a{bad, 0}, b{8, 2};
    zoom("V", a, b);
    // With +INFINITY, ordering would have moved the 8 into a.x, so an unchanged b.x shows that the
    // check comes first.
    EXPECT_EQ(b.x, 8);  // refused corners are not ordered
    pan("V", {0, bad});
    Point c{0.1, 0.1}, d{0.5, bad};
    open_view("W", c, d, 0, 0);
    EXPECT_FALSE(view_exists("W"));
    expect_window("V", {{-50, -25}, {50, 25}});
    // A good pan after the refused calls shows that the view still works: 100 by 50 about (10, 10)
    // gives -40 to 60 and -15 to 35.
    pan("V", {10, 10});
    expect_window("V", {{-40, -15}, {60, 35}});
    EXPECT_EQ(log_lines(), (Lines{"The corners specified in ZOOM are out of range ",
                                  "The centre specified in PAN is out of range ",
                                  "The corners specified in OPEN VIEW are out of range W"}));
  }
}

// Windows that numbers cannot hold, or whose sides meet in them, would map every point to no
// number: refused, and the view keeps the window it had.
TEST_F(Views, WindowsBeyondTheNumbersAreRefusedAndTheViewKeepsItsOwn) {
  const double huge = std::numeric_limits<double>::max();
  // Each row overflows differently: an infinite size, a centre at the largest double, a width that
  // exceeds it, and a centre so large that adding or subtracting 50 rounds back to 1e300, which
  // leaves both sides equal.
  const struct {
    const char* name;
    std::function<void()> call;
    const char* logged;
  } cases[] = {
      {"an endless window", [] { set_window("V", INFINITY, INFINITY); }, "The values for SET WINDOW are out of range "},
      {"pan to the end of the numbers", [huge] { pan("V", {huge, huge}); }, "The centre specified in PAN is out of range "},
      {"zoom to both ends of the numbers",
       [huge] {
         Point a{-huge, -huge}, b{huge, huge};
         zoom("V", a, b);
       },
       "The corners specified in ZOOM are out of range "},
      {"pan so far that the sides meet", [] { pan("V", {1e300, 0}); }, "The centre specified in PAN is out of range "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    open_wide_view("V");
    c.call();
    EXPECT_EQ(log_lines(), (Lines{c.logged}));
    expect_window("V", {{-50, -25}, {50, 25}});
    Point ndc, world;
    // The round trip through the mapping would not give 10 back if a window without a finite,
    // nonzero size had been stored.
    EXPECT_TRUE(world_to_ndc("V", {10, 10}, ndc));
    EXPECT_TRUE(ndc_to_world("V", ndc, world));
    EXPECT_NEAR(world.x, 10, 1e-9);
    EXPECT_NEAR(world.y, 10, 1e-9);
  }
}

TEST_F(Views, ReopeningAViewKeepsItsContentAndCentreAndRefitsTheWindow) {
  open_screen_view("V");
  structure_with_red_line("S", 0);
  post_structure_to_view("S", "V");
  set_class_visibility("V", 1, OFF);
  // Moves the centre off the origin, so that a view which forgot it on reopening would show a
  // different window. The 100 by 80 window now spans y from -30 to 50.
  pan("V", {0, 10});
  close_view("V");
  EXPECT_EQ(count_pixels(map_color(RED)), 0);

  Point a{0, 0}, b{0.5, 0.5};
  open_view("V", a, b, 0, 0);
  // The 100 by 80 window grows to the square viewport's aspect about its centre.
  expect_window("V", {{-50, -40}, {50, 60}});
  EXPECT_GT(count_pixels(map_color(RED)), 0);
  // Starts at a value that is neither switch setting, so an inquiry that writes nothing cannot
  // pass as OFF.
  int16_t notes = -1;
  ASSERT_TRUE(inquire_class_visibility("V", 1, notes));
  EXPECT_EQ(notes, OFF);
}

// Calls with two names are tried with each one wrong in turn, to see that the message quotes the
// one at fault. Errors in a value carry no name and their lines end in a blank. NAN counts as not
// greater than zero, while an infinite size is reported as out of range.
TEST_F(Views, MisuseIsLoggedWithTheNameItIsAbout) {
  open_screen_view("V");
  open_structure("S");
  Point a{0, 0}, b{1, 1};
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { close_view("NONE"); }, "View in CLOSE VIEW does not exist NONE"},
      {[] { delete_view("NONE"); }, "View in DELETE VIEW does not exist NONE"},
      {[] { set_window("NONE", 1, 1); }, "View in SET WINDOW does not exist NONE"},
      {[] { set_window("V", 0, 1); }, "The values for SET WINDOW must be greater than zero "},
      {[] { set_window("V", 1, NAN); }, "The values for SET WINDOW must be greater than zero "},
      {[] { pan("NONE", {0, 0}); }, "View in PAN does not exist NONE"},
      {[&] { zoom("NONE", a, b); }, "View in ZOOM does not exist NONE"},
      {[] { post_structure_to_view("NONE", "V"); }, "Structure in POST STRUCTURE TO VIEW does not exist NONE"},
      {[] { post_structure_to_view("S", "NONE"); }, "View in POST STRUCTURE TO VIEW does not exist NONE"},
      {[] { post_all_to_view("NONE"); }, "View in POST ALL TO VIEW does not exist NONE"},
      {[] { post_to_all_views("NONE"); }, "Structure in POST TO ALL VIEWS does not exist NONE"},
      {[] { unpost_structure_from_view("NONE", "V"); }, "Structure in UNPOST STRUCTURE FROM VIEW does not exist NONE"},
      {[] { unpost_structure_from_view("S", "NONE"); }, "View in UNPOST STRUCTURE FROM VIEW does not exist NONE"},
      {[] { unpost_all_from_view("NONE"); }, "View in UNPOST FROM ALL VIEW does not exist NONE"},
      {[] { unpost_from_all_views("NONE"); }, "Structure in UNPOST FROM ALL VIEWS does not exist NONE"},
      {[] { set_class_visibility("NONE", 0, ON); }, "View in SET CLASS VISIBILITY does not exist NONE"},
      {[] { set_class_visibility("V", 3, ON); }, "Invalid class specified in SET CLASS VISIBILITY "},
      {[] { set_class_visibility("V", 0, 2); }, "CLASS VISIBILITY must be ON or OFF "},
  };
  Lines expected;
  // Calls and expected lines advance together, and the single comparison at the end also catches
  // messages nobody expected.
  for (const auto& [operation, line] : cases) {
    operation();
    expected.push_back(line);
  }
  EXPECT_EQ(log_lines(), expected);
}

TEST_F(Views, ANameTooLongIsRefusedNotCut) {
  const std::string nineteen = "a view name of twen";
  // Its first 19 characters equal the name above, so a cut would reopen that view instead of being
  // refused.
  const std::string longer = "a view name of twenty-six";
  Point a{0, 0}, b{0.5, 0.5};
  open_view(nineteen.c_str(), a, b, 0, 0);
  open_view(longer.c_str(), a, b, 0, 0);
  Lines names;
  char name[NAME_SIZE];
  // Mode 0 starts the listing and mode 1 continues it; the loop ends when the inquiry finds no
  // further view.
  for (int16_t mode = 0; inquire_views(mode, name); mode = 1) names.push_back(name);
  EXPECT_EQ(names, (Lines{nineteen}));
  EXPECT_EQ(view_exists(longer.c_str()), 0);
  EXPECT_EQ(log_lines(), (Lines{"Name in OPEN VIEW is longer than 19 characters " + longer}));
}

// Unposting A leaves B to be kept on the screen, while unposting B leaves nothing posted. The view
// must then be cleared without losing its frame, hence the comparison with the count taken
// beforehand.
TEST_F(Views, UnpostingTheOnlyStructureClearsTheViewAndRedrawsItsFrame) {
  open_screen_view("V", 0, 1);
  structure_with_red_line("A", 10);
  structure_with_red_line("B", -10);
  post_all_to_view("V");
  const int frame = count_pixels(map_color(1));
  ASSERT_GT(red_near(10), 0);
  ASSERT_GT(red_near(-10), 0);

  unpost_structure_from_view("A", "V");
  EXPECT_EQ(red_near(10), 0);
  EXPECT_GT(red_near(-10), 0);
  unpost_structure_from_view("B", "V");
  EXPECT_EQ(count_pixels(map_color(RED)), 0);
  EXPECT_EQ(count_pixels(map_color(1)), frame);
}

TEST_F(Views, AClosedViewKeepsItsPostingsAndShowsThemWhenReopened) {
  open_screen_view("V", 3, 1);
  structure_with_red_line("S", 0);
  post_structure_to_view("S", "V");
  close_view("V");
  EXPECT_EQ(lit_pixels(), Pixels{});
  // Closing a view that is already closed must change nothing: the screen stays dark and S is
  // still posted when the view opens again.
  close_view("V");
  structure_with_red_line("T", 10);
  // A posting made while the view is closed is remembered but not drawn until the view is
  // reopened.
  post_structure_to_view("T", "V");
  EXPECT_EQ(lit_pixels(), Pixels{});

  open_screen_view("V", 3, 1);
  EXPECT_GT(red_near(0), 0);
  EXPECT_GT(red_near(10), 0);
  delete_view("V");
  EXPECT_EQ(lit_pixels(), Pixels{});
  EXPECT_FALSE(view_exists("V"));
}

// The text is put in class 1 and the line is not, so switching class 1 should affect the note
// alone. Both are red, and it is their height that tells them apart.
TEST_F(Views, ClassVisibilityDrawsAndErasesOneClassEvenInAClosedView) {
  open_screen_view("V");
  open_structure("S");
  set_color(RED);
  draw_line({-10, 0}, {10, 0});
  set_text_color(RED);
  draw_text(1, {-10, 10}, "NOTE", 4, 4, 0);
  close_structure("S");
  post_structure_to_view("S", "V");
  // The box covers y from 9 to 15, around the text placed at (-10, 10) and far from the line at y
  // = 0.
  const auto note = [] { return pixels_in(RED, {-11, 9}, {11, 15}); };
  ASSERT_GT(note(), 0);

  set_class_visibility("V", 1, OFF);
  EXPECT_EQ(note(), 0);
  EXPECT_GT(red_near(0), 0);
  close_view("V");
  // Switching the class on draws its elements even though the view is closed. The line belongs to
  // another class, so it stays erased.
  set_class_visibility("V", 1, ON);
  EXPECT_GT(note(), 0);
  EXPECT_EQ(red_near(0), 0);
}
