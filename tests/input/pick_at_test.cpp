// PICK AT and the conversions between world, NDC and pixels: the pick a click runs, without
// input, and the mapping a program needs to say where things are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qv/input_feed.hpp"
#include "qv/pictor.hpp"
#include "platform/virtual_pc.hpp"
#include "support/fresh_store.hpp"
#include "support/line_and_circle.hpp"
#include "support/pixels.hpp"
#include "support/scripted_input.hpp"
#include "support/name_sets.hpp"

namespace pictor {
namespace {

// Counts the clock reads, which a blink makes and nothing else in a pick does.
class ClockReads final : public qv::platform::InputFeed {
 public:
  // The machine calls back into this object, so it is registered for just the object's lifetime.
  // The destructor sets null and does not bring back an earlier feed, so two such objects must not
  // overlap.
  ClockReads() { qv::platform::machine().set_feed(this); }
  ~ClockReads() override { qv::platform::machine().set_feed(nullptr); }
  void polled(qv::platform::Device) override {}
  void clock_read() override { ++reads; }
  int reads = 0;
};

// The line and the circle of open_line_and_circle, and with them in "S" "REF" placed at
// (0, 20), which holds a marker at its origin.
class PickAt : public FreshStore {
 protected:
  // REF is finished and closed first, because open_line_and_circle leaves "S" open for the
  // reference that is added here as element 3. The marker's id 7 differs from the ids in "S", so a
  // test can tell the marker from the reference that places it.
  void SetUp() override {
    FreshStore::SetUp();
    open_structure("REF");
    set_element_id(7);
    draw_marker(MARKER_PLUS, {0, 0});
    close_structure("REF");
    open_line_and_circle();
    set_element_id(3);
    draw_reference("REF", {0, 20}, 0, 1);
    close_structure("S");
  }

  // What a click at the pixel where the world point shows answers, for PICK or LOCATOR.
  static InputResponse click_at(Point world, NameSet filter) {
    // The script takes pixels, so the world point goes through NDC first. The request accepts
    // LOCATOR beside PICK, so a click that hits nothing still has an answer, and its type tells a
    // hit from a miss.
    Point ndc{};
    DevicePoint pixel{};
    EXPECT_TRUE(world_to_ndc("MAIN", world, ndc));
    EXPECT_TRUE(ndc_to_pixel(ndc, pixel));
    InputResponse r{};
    ScriptedInput input("click " + std::to_string(pixel.x) + " " + std::to_string(pixel.y) + "\n");
    request_input(set_of({PICK, LOCATOR}), filter, "", r);
    return r;
  }
};

TEST_F(PickAt, FindsWhatAClickThereFinds) {
  structure_highlight("S", OFF);
  // A hit inside a placed structure is reported as the reference in "S", so the marker gives id 3
  // and not 7. The filter applies to the reference too: with MARKER in the set but the reference's
  // type left out, the same point misses.
  struct Case {
    const char* what;
    Point at;
    NameSet filter;
    bool hit;
    int32_t id;
  } cases[] = {
      {"on the line", {-20, 0.1}, all_types(), true, 1},
      {"on the circle, from inside", {20, 9.8}, all_types(), true, 2},
      {"on the circle, lines only", {20, 9.8}, set_of({LINE}), false, 0},
      {"on the placed marker", {0.2, 20}, all_types(), true, 3},
      {"on the placed marker, references left out", {0.2, 20}, set_of({MARKER, LINE, CIRCLE}), false, 0},
      {"on empty space", {-20, 20}, all_types(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputResponse picked{};
    // A marker value, to show below that a miss leaves the caller's response as it was.
    std::strcpy(picked.view, "UNTOUCHED");
    ASSERT_EQ(pick_at("MAIN", c.at, c.filter, picked), c.hit);
    const InputResponse clicked = click_at(c.at, c.filter);
    ASSERT_EQ(clicked.type, c.hit ? PICK : LOCATOR);
    if (!c.hit) {
      EXPECT_STREQ(picked.view, "UNTOUCHED");
      continue;
    }
    EXPECT_EQ(picked.type, PICK);
    EXPECT_STREQ(picked.view, "MAIN");
    EXPECT_STREQ(picked.pick.structure, "S");
    EXPECT_EQ(picked.pick.element.id, c.id);
    EXPECT_EQ(clicked.pick.element.id, c.id);
    EXPECT_EQ(picked.pick.element_class, clicked.pick.element_class);
    // The point comes back exactly as it was given, not rounded to a pixel. The clicked point is
    // not compared, since it has been through a whole pixel.
    EXPECT_EQ(picked.pick.pick_point.x, c.at.x);
    EXPECT_EQ(picked.pick.pick_point.y, c.at.y);
  }
}

TEST_F(PickAt, LeavesThePathOfItsPickInThePickList) {
  InputResponse r{};
  ASSERT_TRUE(pick_at("MAIN", {0.2, 20}, all_types(), r));
  PickEntry entry{};
  // The first argument is no index: 0 starts at the innermost entry and 1 steps outwards from the
  // last one read. That is why the same call with 1 answers first "S" and then, at the end of the
  // path, 0. The calls therefore depend on their order.
  ASSERT_EQ(inquire_pick_list(0, entry), 1);
  EXPECT_STREQ(entry.structure, "REF");
  EXPECT_EQ(entry.element_id, 7);
  ASSERT_EQ(inquire_pick_list(1, entry), 1);
  EXPECT_STREQ(entry.structure, "S");
  EXPECT_EQ(entry.element_id, 3);
  EXPECT_EQ(inquire_pick_list(1, entry), 0);
  // A miss empties it, as a request does.
  EXPECT_FALSE(pick_at("MAIN", {-20, 20}, all_types(), r));
  EXPECT_EQ(inquire_pick_list(0, entry), 0);
}

TEST_F(PickAt, BlinksAHighlightedStructureOnlyWhenAsked) {
  for (bool blink : {false, true}) {
    SCOPED_TRACE(blink);
    // Declared inside the loop, so the count starts at 0 for both values of blink and the feed is
    // taken off before the next round.
    ClockReads clock;
    InputResponse r{};
    ASSERT_TRUE(pick_at("MAIN", {-20, 0}, all_types(), r, blink));
    EXPECT_EQ(clock.reads > 0, blink);
  }
}

// What the screen shows at the moment a blink waits on the clock.
class ScreenDuringTheWait final : public qv::platform::InputFeed {
 public:
  ScreenDuringTheWait() { qv::platform::machine().set_feed(this); }
  ~ScreenDuringTheWait() override { qv::platform::machine().set_feed(nullptr); }
  void polled(qv::platform::Device) override {}
  void clock_read() override {
    // The wait may read the clock many times; the picture kept is the one at its first read.
    if (!seen) during = lit_pixels();
    seen = true;
  }
  bool seen = false;
  Pixels during;
};

// An element a search found blinks as a pick blinks it: off while the echo waits, the other
// elements left showing, and the screen as it was afterwards.
TEST_F(PickAt, BlinkElementBlinksWhatASearchFound) {
  ElementHit hit{};
  ASSERT_EQ(find_elements_near("MAIN", {-20, 0.5}, 3, all_types(), &hit, 1), 1);
  ASSERT_EQ(hit.element.type, LINE);
  DevicePoint on_line{}, on_circle{};
  // Two witnesses: a pixel on the line, which must go dark, and one at the rightmost point of the
  // circle, which must stay lit.
  ASSERT_TRUE(world_to_pixel("MAIN", {-20, 0}, on_line));
  ASSERT_TRUE(world_to_pixel("MAIN", {30, 0}, on_circle));
  const Pixels before = lit_pixels();
  const auto lit = [](const Pixels& pixels, DevicePoint p) {
    return std::find(pixels.begin(), pixels.end(), Pixel{p.x, p.y}) != pixels.end();
  };
  // Without both pixels lit beforehand, a dark pixel during the wait would prove nothing.
  ASSERT_TRUE(lit(before, on_line) && lit(before, on_circle));
  {
    // The block ends the feed's life before the second ScreenDuringTheWait registers itself
    // further down.
    ScreenDuringTheWait screen;
    ASSERT_TRUE(blink_element("MAIN", hit));
    ASSERT_TRUE(screen.seen) << "it waits the echo time";
    EXPECT_FALSE(lit(screen.during, on_line));
    EXPECT_TRUE(lit(screen.during, on_circle));
  }
  // The whole screen is compared, so pixels the line shares with other elements have to come back
  // as well.
  EXPECT_EQ(lit_pixels(), before);

  structure_highlight("S", OFF);
  {
    ScreenDuringTheWait screen;
    // Not blinking is still success: the call answers true, and the log checked below stays empty.
    EXPECT_TRUE(blink_element("MAIN", hit));
    EXPECT_FALSE(screen.seen) << "a structure without highlighting does not blink";
  }
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PickAt, BlinkElementRefusesWhatItCannotFind) {
  // The hit names its structure and element by name and id, and blink_element looks them up again
  // at the call. Each copy below spoils one of these, so each refusal has a single cause.
  ElementHit hit{};
  ASSERT_EQ(find_elements_near("MAIN", {-20, 0}, 3, all_types(), &hit, 1), 1);
  ElementHit gone = hit;
  gone.element.id = 99;
  ElementHit elsewhere = hit;
  // REF exists and shows in the view, but only through the reference in "S". It is not posted
  // itself, and that is what the call asks for.
  std::strcpy(elsewhere.structure, "REF");
  ElementHit nowhere = hit;
  std::strcpy(nowhere.structure, "NONE");
  EXPECT_FALSE(blink_element("NONE", hit));
  EXPECT_FALSE(blink_element("MAIN", nowhere));
  EXPECT_FALSE(blink_element("MAIN", elsewhere));
  EXPECT_FALSE(blink_element("MAIN", gone));
  // The same hit that was valid a moment ago now fails like the made-up id 99, with the same
  // message.
  delete_element("S", hit.element.id);
  EXPECT_FALSE(blink_element("MAIN", hit)) << "the element deleted since the search";
  // The view is closed last because the checks before it must get past the view to reach the
  // structure and the element.
  close_view("MAIN");
  EXPECT_FALSE(blink_element("MAIN", hit));
  EXPECT_EQ(
      log_lines(),
      (Lines{"View in BLINK ELEMENT does not exist NONE", "Structure in BLINK ELEMENT does not exist NONE",
             "Structure in BLINK ELEMENT is not posted to the view REF", "Element in BLINK ELEMENT does not exist S",
             "Element in BLINK ELEMENT does not exist S", "View in BLINK ELEMENT is closed MAIN"}));
}

TEST_F(PickAt, FindsNothingOutsideTheWindowWhereNothingShows) {
  // The line runs on to x = -40; with the window moved right its left part is off the view.
  pan("MAIN", {30, 0});
  InputResponse r{};
  EXPECT_FALSE(pick_at("MAIN", {-30, 0}, all_types(), r));
  // This point is on the same line but still inside the moved window, so the miss before it comes
  // from the window's edge and not from the line or the pan. A miss of this kind is no error, so
  // nothing is logged.
  EXPECT_TRUE(pick_at("MAIN", {-15, 0}, all_types(), r));
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(PickAt, RefusesWhatItCannotPick) {
  Point a{0.1, 0.75}, b{0.2, 0.78};
  open_view("SHUT", a, b, 0, 0);
  // Opened and then closed, so that the view exists: a closed view has another message than an
  // unknown one.
  close_view("SHUT");
  struct Case {
    const char* view;
    Point at;
    NameSet filter;
    // A log line is the message, a space and the name concerned. Where there is no name the space
    // remains, hence the trailing blanks in two of the messages.
    std::string message;
  } cases[] = {
      {"NONE", {0, 0}, all_types(), "View in PICK AT does not exist NONE"},
      {"SHUT", {0, 0}, all_types(), "View in PICK AT is closed SHUT"},
      {"MAIN", {-20, 0}, 0, "No response set specified in PICK AT "},
      {"MAIN", {NAN, 0}, all_types(), "The point specified in PICK AT is not finite "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The log grows from call to call; removing it leaves just this case's line to compare.
    std::filesystem::remove("qv.err");
    InputResponse r{};
    EXPECT_FALSE(pick_at(c.view, c.at, c.filter, r));
    EXPECT_EQ(log_lines(), (Lines{c.message}));
  }
}

TEST_F(PickAt, ConvertsBetweenWorldNdcAndPixelsAsTheViewShowsThem) {
  Point viewport_min, viewport_max, window_min, window_max;
  ASSERT_EQ(inquire_view_transformation("MAIN", viewport_min, viewport_max, window_min, window_max), 1);
  Point ndc{};
  ASSERT_TRUE(world_to_ndc("MAIN", window_min, ndc));
  // The window's corners must land on the viewport's corners, which fixes scale and offset in both
  // directions. The round trip below then tests the inverse at a point that is no corner.
  EXPECT_FLOAT_EQ(ndc.x, viewport_min.x);
  EXPECT_FLOAT_EQ(ndc.y, viewport_min.y);
  ASSERT_TRUE(world_to_ndc("MAIN", window_max, ndc));
  EXPECT_FLOAT_EQ(ndc.x, viewport_max.x);
  EXPECT_FLOAT_EQ(ndc.y, viewport_max.y);
  Point world{};
  ASSERT_TRUE(world_to_ndc("MAIN", {12.5, -7}, ndc));
  ASSERT_TRUE(ndc_to_world("MAIN", ndc, world));
  EXPECT_NEAR(world.x, 12.5, 1e-4);
  EXPECT_NEAR(world.y, -7, 1e-4);

  // A marker shows at the pixel the conversions give for its point.
  open_structure("S");
  set_color(5);
  draw_marker(MARKER_BOX, {-30, 25});
  close_structure("S");
  DevicePoint pixel{};
  ASSERT_TRUE(world_to_ndc("MAIN", {-30, 25}, ndc));
  ASSERT_TRUE(ndc_to_pixel(ndc, pixel));
  EXPECT_EQ(qv::platform::pixel_value(pixel.x, pixel.y), 14);  // yellow on a VGA

  DeviceInfo display{};
  inquire_display(display);
  // NDC counts y upwards and pixels count it downwards, so the top left corner (0, ndc_height) is
  // pixel (0, 0). The opposite corner (1, 0) gives the last pixel, max_x and max_y, and not one
  // beyond it.
  ASSERT_TRUE(ndc_to_pixel({0, display.ndc_height}, pixel));
  EXPECT_EQ((Pixel{pixel.x, pixel.y}), (Pixel{0, 0}));
  ASSERT_TRUE(ndc_to_pixel({1, 0}, pixel));
  EXPECT_EQ((Pixel{pixel.x, pixel.y}), (Pixel{display.max_x, display.max_y}));
}

TEST_F(PickAt, PixelToNdcGivesAPointThatNdcToPixelTurnsBackIntoThePixel) {
  for (auto profile : {qv::platform::Profile::vga, qv::platform::Profile::cga, qv::platform::Profile::hercules}) {
    SCOPED_TRACE(qv::platform::profile_name(profile));
    // Graphics is closed while the old adapter is still in place and opened once the new one is,
    // here and in reopen_on.
    close_graphics();
    qv::platform::reset_machine({profile});
    open_graphics();
    DeviceInfo d{};
    inquire_display(d);
    // Mismatches are counted and checked once per adapter, so a broken conversion gives one
    // failure and not thousands.
    int wrong = 0;
    // Columns divisible by 7 are walked row by row, the others in steps of 97 rows (0, 97, 194 and
    // so on). So each column and each row is met without converting the entire screen.
    for (int16_t x = 0; x <= d.max_x; ++x)
      for (int16_t y = 0; y <= d.max_y; y = static_cast<int16_t>(y + (x % 7 == 0 ? 1 : 97))) {
        Point ndc{};
        DevicePoint back{};
        ASSERT_TRUE(pixel_to_ndc({x, y}, ndc));
        ASSERT_TRUE(ndc_to_pixel(ndc, back));
        wrong += back.x != x || back.y != y;
      }
    EXPECT_EQ(wrong, 0);
  }
}

constexpr qv::platform::Profile DRAWING_ADAPTERS[] = {qv::platform::Profile::vga, qv::platform::Profile::ega,
                                                      qv::platform::Profile::cga, qv::platform::Profile::hercules};

void reopen_on(qv::platform::Profile profile) {
  close_graphics();
  qv::platform::reset_machine({profile});
  open_graphics();
}

// Every point a polyline is drawn through is on the pixel world_to_pixel() gives, in views
// whose corner lies on a pixel's edge and inside one; through NDC only in the first.
TEST_F(PickAt, WorldToPixelGivesThePixelsADrawnPolylinePassesThrough) {
  std::vector<Point> points;
  // x runs from -40 to -40 + 0.77 * 103 = 39.31 and y swings between -20 and 20, so the points
  // fall on varied fractions of a pixel. The count of 104 is repeated in draw_polyline and has to
  // change with it.
  for (int i = 0; i < 104; ++i) points.push_back({-40 + 0.77 * i, 20 * std::sin(i * 0.31)});
  for (auto profile : DRAWING_ADAPTERS) {
    SCOPED_TRACE(qv::platform::profile_name(profile));
    reopen_on(profile);
    DeviceInfo d{};
    inquire_display(d);
    for (const auto& [corner, on_edge] :
         {std::pair{Point{0, 0}, true}, {Point{0.1234, 0.0771}, false}, {Point{0.3337, 0.2113}, false}}) {
      SCOPED_TRACE(corner.x);
      // The upper corner is a share of the display's own NDC height, so the viewport fits on
      // adapters of differing proportions.
      Point a = corner, b{0.9, 0.7 * d.ndc_height};
      open_view("W", a, b, 0, 0);
      open_structure("C");
      post_structure_to_view("C", "W");
      set_color(1);
      draw_polyline(MARKER_NONE, 0, 104, points.data());
      close_structure("C");
      int unlit = 0, apart = 0;
      for (const Point& p : points) {
        DevicePoint drawn{}, through_ndc{};
        Point ndc{};
        ASSERT_TRUE(world_to_pixel("W", p, drawn));
        ASSERT_TRUE(world_to_ndc("W", p, ndc));
        ASSERT_TRUE(ndc_to_pixel(ndc, through_ndc));
        // Starts as -1, which no drawn index equals, so an inquiry that wrote nothing would count
        // as unlit.
        int16_t index = -1;
        ASSERT_TRUE(inquire_pixel_color(drawn, index));
        unlit += index != 1;
        apart += drawn.x != through_ndc.x || drawn.y != through_ndc.y;
      }
      EXPECT_EQ(unlit, 0);
      // In the other views the way through NDC may end on a neighbouring pixel, so a difference is
      // counted but not held against them.
      if (on_edge) {
        EXPECT_EQ(apart, 0);
      }
      // The next corner uses the names "W" and "C" again, so both must be gone by then.
      delete_view("W");
      delete_structure("C");
    }
  }
}

// The index read back shows as the pixel the adapter holds: the one drawn on a sixteen-colour
// screen, the lowest of those that look alike on the CGA and the Hercules card.
TEST_F(PickAt, InquirePixelColorGivesTheIndexDrawnThere) {
  for (auto profile : DRAWING_ADAPTERS) {
    SCOPED_TRACE(qv::platform::profile_name(profile));
    reopen_on(profile);
    DeviceInfo d{};
    inquire_display(d);
    Point a{0, 0}, b{1, d.ndc_height};
    open_view("W", a, b, 0, 0);
    set_window("W", 160, 1);
    open_structure("C");
    post_structure_to_view("C", "W");
    set_interior_style(0);
    std::vector<DevicePoint> middles;
    // All sixteen squares are drawn before one is read back, because the expected index is found
    // by comparing a square with the others.
    for (int16_t index = 0; index < 16; ++index) {
      set_color(index);
      // Squares 8 wide stand 10 apart, with middles from -75 to 75, so they do not touch: index 3
      // covers x from -49 to -41. The middle is well away from the edges, where rounding could
      // pick up a neighbouring pixel.
      const Point middle{-75.0 + 10 * index, 0};
      draw_rectangle(middle, 8, 8, 0, 0);
      DevicePoint pixel{};
      ASSERT_TRUE(world_to_pixel("W", middle, pixel));
      middles.push_back(pixel);
    }
    const bool sixteen_colours = profile == qv::platform::Profile::vga || profile == qv::platform::Profile::ega;
    for (int16_t index = 0; index < 16; ++index) {
      SCOPED_TRACE(index);
      const auto held = [&](int16_t i) { return qv::platform::pixel_value(middles[i].x, middles[i].y); };
      // Finds the lowest index whose square holds the same adapter value. The search stops at
      // index at the latest, where a value is compared with itself. If squares 2 and 6 looked
      // alike, 2 would be expected for both.
      int16_t expected = 0;
      while (held(expected) != held(index)) ++expected;
      // Where sixteen colours can be told apart, no lower index may match; without this check,
      // squares that wrongly came out alike would pass.
      if (sixteen_colours) {
        EXPECT_EQ(expected, index);
      }
      int16_t read = -1;
      ASSERT_TRUE(inquire_pixel_color(middles[index], read));
      EXPECT_EQ(read, expected);
    }
    // 99 is outside the indices drawn, so it shows that a refused inquiry leaves the output alone.
    // The two points lie just off the screen, one column to the left and one row below.
    int16_t untouched = 99;
    EXPECT_FALSE(inquire_pixel_color({-1, 0}, untouched));
    EXPECT_FALSE(inquire_pixel_color({0, static_cast<int16_t>(d.max_y + 1)}, untouched));
    EXPECT_EQ(untouched, 99);
    EXPECT_EQ(last_error().message, std::string("The pixel specified in INQUIRE PIXEL COLOR is off the screen"));
  }
}

TEST_F(PickAt, ConversionsRefuseAViewThatDoesNotExistAndPointsThatAreNoNumbers) {
  // Known values to start with, so the checks below can tell that refused conversions write
  // nothing. One bad coordinate is enough to refuse a point, and infinity is refused as NaN is.
  Point out{1, 2};
  DevicePoint pixel{3, 4};
  EXPECT_FALSE(world_to_ndc("NONE", {0, 0}, out));
  EXPECT_FALSE(ndc_to_world("MAIN", {INFINITY, 0}, out));
  EXPECT_FALSE(ndc_to_pixel({0, NAN}, pixel));
  EXPECT_EQ(out.x, 1);
  EXPECT_EQ(pixel.x, 3);
  EXPECT_EQ(log_lines(), (Lines{"View in WORLD TO NDC does not exist NONE",
                                "The point specified in NDC TO WORLD is not finite ",
                                "The point specified in NDC TO PIXEL is not finite "}));
}

}  // namespace
}  // namespace pictor
