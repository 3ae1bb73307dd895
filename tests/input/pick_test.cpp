// Pick detection in one view: which element is found first, what counts as a hit, the pick
// path through references and the blink of a picked element.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "driver/platform.hpp"
#include "platform/virtual_pc.hpp"
#include "qv/input_feed.hpp"
#include "qv/machine.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"
#include "support/name_sets.hpp"
#include "kernel/instance.hpp"

namespace pictor {
namespace {

NameSet only(int16_t type) {
  NameSet set = 0;
  name_set_add(set, type);
  return set;
}

// The pick path as "structure class type id", innermost first.
std::vector<std::string> pick_path() {
  std::vector<std::string> path;
  for (const PickRecord* r = current().pick.pick_list; r; r = r->next) {
    const PickEntry& e = r->entry;
    path.push_back(std::string(e.structure) + " " + std::to_string(e.element_class) + " " +
                   std::to_string(e.element_type) + " " + std::to_string(e.element_id));
  }
  return path;
}

// One view over the whole screen with the window (-50, -40) to (50, 40); the aperture is
// 0.8 world units, as request_input sets it for this view.
class Picking : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }

  // For tables of cases: a fresh store with the view open again.
  static void start_over() {
    fresh_store();
    open_screen_view("V");
  }

  // Starts a structure posted to the view; it stays open for the DRAW operations.
  static void posted(const char* name) {
    open_structure(name);
    post_structure_to_view(name, "V");
  }

  bool pick_at(Point at, NameSet filter = all_types()) {
    current().renderer.current_view = find_view("V");
    select_view_transform();
    current().pick.pick_point = at;
    current().pick.local_pick_point = at;
    current().pick.pick_aperture = 0.8;
    free_pick_list();
    response = {};
    return pick_in_view(filter, response);
  }

  int32_t picked_id() const { return response.pick.element.id; }

  InputResponse response{};
};

TEST_F(Picking, TheNewestPostedStructureIsSearchedFirst) {
  posted("OLD");
  set_element_id(1);
  draw_line({-10, 0}, {10, 0});
  posted("NEW");
  set_element_id(2);
  draw_line({-10, 0}, {10, 0});
  ASSERT_TRUE(pick_at({0, 0}));
  EXPECT_STREQ(response.pick.structure, "NEW");
  EXPECT_EQ(picked_id(), 2);
  EXPECT_EQ(pick_path(), (std::vector<std::string>{"NEW 0 1 2"}));
}

TEST_F(Picking, GeometryComesBeforeNotesBeforeReferencesAndOlderBeforeNewer) {
  open_structure("PLACED");
  draw_line({-10, 1.5}, {10, 1.5});
  close_structure("PLACED");
  posted("S");
  set_element_id(1);
  draw_text(0, {0, 0}, "X", 0, 0, 0);  // its box: 1.25 wide, 2.34 high
  set_element_id(2);
  draw_reference("PLACED", {0, 0}, 0, 1);
  set_element_id(3);
  draw_line({-10, 0}, {10, 0});
  set_element_id(4);
  draw_line({-10, 0}, {10, 0});

  struct Case {
    Point at;
    int32_t id;
    int16_t element_class;
  } cases[] = {
      {{0.5, 0.3}, 3, CLASS_GEOMETRY},   // line, text
      {{0.5, 1.5}, 1, CLASS_NOTE},       // text, reference
      {{-5, 1.5}, 2, CLASS_REFERENCE},  // reference only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    ASSERT_TRUE(pick_at(c.at));
    EXPECT_EQ(picked_id(), c.id);
    EXPECT_EQ(response.pick.element_class, c.element_class);
  }
}

TEST_F(Picking, FilledShapesAreHitOnTheirOutlineOnly) {
  struct Case {
    const char* shape;
    std::function<void()> draw;
  } cases[] = {
      {"rectangle", [] { draw_rectangle({0, 0}, 20, 10, 0, 0); }},
      {"ellipse", [] { draw_ellipse({0, 0}, 10, 5, 0); }},
      {"circle", [] { draw_circle({0, 0}, 10); }},
      {"polyline", [] {
         const Point square[] = {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}};
         draw_polyline(MARKER_NONE, 1, 4, square);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    start_over();
    posted("S");
    set_interior_style(0);
    c.draw();
    EXPECT_FALSE(pick_at({0, 0}));
    EXPECT_FALSE(pick_at({5, 2}));
    EXPECT_TRUE(pick_at({10, 0.3}));
  }
}

TEST_F(Picking, NothingIsFoundThatIsSwitchedOffHiddenOrFilteredOut) {
  struct Case {
    const char* what;
    std::function<void()> change;
    NameSet filter;
    bool direct;  // the line of the posted structure is found
    bool placed;  // the line its reference places is found
  } cases[] = {
      {"everything on", [] {}, all_types(), true, true},
      {"structure not pickable", [] { structure_pickability("S", OFF); }, all_types(), false, false},
      {"structure invisible", [] { structure_visibility("S", OFF); }, all_types(), false, false},
      {"type not in the filter", [] {}, only(CIRCLE), false, false},
      {"class hidden in the view", [] { set_class_visibility("V", CLASS_GEOMETRY, OFF); }, all_types(), false,
       false},
      {"placed structure not pickable", [] { structure_pickability("INNER", OFF); }, all_types(), true, false},
      {"placed structure invisible", [] { structure_visibility("INNER", OFF); }, all_types(), true, false},
      {"references not in the filter", [] {}, only(LINE), true, false},
      {"only references in the filter", [] {}, only(REF), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    open_structure("INNER");
    draw_line({-10, 10}, {10, 10});
    posted("S");
    draw_line({-10, 0}, {10, 0});
    draw_reference("INNER", {0, 0}, 0, 1);
    close_structure("S");
    c.change();
    EXPECT_EQ(pick_at({0, 0}, c.filter), c.direct);
    EXPECT_EQ(pick_at({0, 10}, c.filter), c.placed);
  }
}

TEST_F(Picking, AHitThroughReferencesRecordsThePathFromTheElementOutwards) {
  open_structure("INNER");
  set_element_id(7);
  draw_line({0, 0}, {10, 0});
  open_structure("MIDDLE");
  set_element_id(8);
  draw_reference("INNER", {20, 5}, 90, 2);  // the line runs from (20, 5) to (20, 25)
  posted("OUTER");
  set_element_id(9);
  draw_reference("MIDDLE", {-30, -20}, 0, 1);  // and from (-10, -15) to (-10, 5)
  close_structure("OUTER");

  EXPECT_FALSE(pick_at({5, 0}));
  EXPECT_FALSE(pick_at({-10, 20}));
  ASSERT_TRUE(pick_at({-10, -2}));
  EXPECT_EQ(pick_path(), (std::vector<std::string>{"INNER 0 1 7", "MIDDLE 2 11 8", "OUTER 2 11 9"}));
  EXPECT_STREQ(response.pick.structure, "OUTER");
  EXPECT_EQ(response.pick.element_class, CLASS_REFERENCE);
  EXPECT_EQ(response.pick.element.type, REF);
  EXPECT_STREQ(response.pick.element.ref.ref_name, "MIDDLE");
  EXPECT_EQ(current().pick.local_pick_point.x, current().pick.pick_point.x);
  EXPECT_EQ(current().pick.local_pick_point.y, current().pick.pick_point.y);
}

TEST_F(Picking, AnAnswersPointsOutliveThePickedElement) {
  const Point along[4] = {{-15, 0}, {-5, 0}, {5, 0}, {15, 0}};
  const std::function<void()> draws[] = {
      [&] { draw_polyline(MARKER_NONE, 0, 4, along); },
      [&] { draw_bezier(along); },
      [&] { draw_bspline(4, along); },
  };
  for (const auto& draw : draws) {
    start_over();
    posted("S");
    set_element_id(1);
    draw();
    ASSERT_TRUE(pick_at({0, 0}));
    SCOPED_TRACE(response.pick.element.type);
    delete_element("S", 1);
    const ElementBody& e = response.pick.element;
    const Point* points = e.type == POLYLINE ? e.polyline.points : e.curve.points;
    ASSERT_EQ(point_count(e), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(points[i].x, along[i].x);
      EXPECT_EQ(points[i].y, along[i].y);
    }
  }
}

TEST_F(Picking, TheApertureIsNotScaledByThePlacement) {
  open_structure("INNER");
  draw_line({0, 0}, {10, 0});
  posted("OUTER");
  draw_reference("INNER", {0, 0}, 0, 4);  // the line runs from (0, 0) to (40, 0)
  close_structure("OUTER");
  EXPECT_TRUE(pick_at({20, 0.7 * 4}));  // 0.7 from the line in its own coordinates
  EXPECT_FALSE(pick_at({20, 0.9 * 4}));
}

TEST_F(Picking, AStructureThatReachesItselfIsSearchedOnceAndTheSearchEnds) {
  posted("LOOP");
  set_element_id(1);
  draw_line({-10, 0}, {10, 0});
  set_element_id(2);
  draw_reference("LOOP", {0, 20}, 0, 1);
  open_structure("A");
  draw_reference("B", {0, 0}, 0, 1);
  open_structure("B");
  draw_reference("A", {0, 0}, 0, 1);
  post_structure_to_view("A", "V");
  close_structure("B");

  EXPECT_FALSE(pick_at({0, 20}));
  EXPECT_FALSE(pick_at({30, 30}));
  ASSERT_TRUE(pick_at({0, 0}));
  EXPECT_EQ(picked_id(), 1);
}

TEST_F(Picking, ATextIsHitInsideItsBoxFromTheBaselineUp) {
  posted("S");
  draw_text(0, {0, 0}, "ABC", 0, 0, 0);  // 3 cells of 8 by 14 pixels: 3.76 by 2.34
  draw_text(1, {20, 0}, "AB", 4, 3, 90);  // a box 6 long and 4 high, turned to run upwards
  struct Case {
    Point at;
    bool hit;
  } cases[] = {
      {{0, 0}, true},       {{1, -0.01}, false},   {{-0.01, 1}, false}, {{3.7, 2.3}, true},
      {{3.8, 1}, false},   {{1, 2.4}, false},     {{18, 5}, true},      {{16.1, 0.1}, true},
      {{20.1, 3}, false},  {{18, 6.1}, false},    {{23, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(pick_at(c.at), c.hit);
  }
}

// Such a text is never drawn, so no click may find it.
TEST_F(Picking, ATextWhosePlaceOrSizeIsNotANumberIsNeverHit) {
  open_structure("NOTES");
  draw_text(0, {0, 0}, "ABC", 0, 0, 0);
  draw_text(1, {0, 0}, "ABC", 4, 3, 0);
  close_structure("NOTES");
  posted("S");
  draw_text(0, {NAN, 0}, "ABC", 0, 0, 0);
  draw_text(1, {0, NAN}, "ABC", 4, 3, 0);
  draw_reference("NOTES", {0, 0}, 0, NAN);
  close_structure("S");
  for (Point at : {Point{0, 0}, Point{1, 1}, Point{-30, 25}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    EXPECT_FALSE(pick_at(at));
  }
}

// A blink erases the element, draws it again and repairs what the erase cut, as a redraw
// draws it: the structure posted first on top. What blinked then lies over a bar that was drawn
// over it: here a horizontal bar in colour BAR crossing the picked element, posted after it, in
// a structure that picks cannot find.
class Blinking : public Picking {
 protected:
  static constexpr int16_t INK = 5;
  static constexpr int16_t BAR = 3;

  // A straight bar from a to b.
  void bar_across(Point a, Point b) {
    posted("BAR");
    structure_pickability("BAR", OFF);
    set_color(BAR);
    draw_line(a, b);
    close_structure("BAR");
  }

  // Pixels of the element's colour in the world box a..b (a stretch of the bar).
  static int ink_between(Point a, Point b) { return pixels_in(INK, a, b); }

  // "S", posted and highlighted, holding an upright line at x = 20 in the element's colour.
  static void highlighted_line() {
    posted("S");
    set_color(INK);
    draw_line({20, -10}, {20, 10});
    close_structure("S");
    structure_highlight("S", ON);
  }
};

TEST_F(Blinking, OnlyThePickedLetterOfAStrokeTextBlinks) {
  struct Case {
    const char* what;
    double angle;
    Point at;
    int letter;
  } cases[] = {
      {"first letter", 0, {-15, 5}, 0},
      {"second letter", 0, {-5, 5}, 1},
      {"right edge of the box", 0, {0, 5}, 1},
      {"turned text, second letter", 90, {15, -5}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    // "HH" in cells of 10 from its origin along the baseline; the bar crosses the legs of
    // both letters a quarter of the height off the baseline.
    const bool turned = c.angle != 0;
    const Point origin = turned ? Point{20, -20} : Point{-20, 0};
    const Point along = turned ? Point{0, 1} : Point{1, 0};
    const Point bar = turned ? Point{17.5, -20} : Point{-20, 2.5};
    auto on_bar = [&](double offset) { return Point{bar.x + along.x * offset, bar.y + along.y * offset}; };
    posted("S");
    set_text_color(INK);
    draw_text(1, origin, "HH", 10, 10, c.angle);
    close_structure("S");
    bar_across(on_bar(-5), on_bar(25));
    ASSERT_EQ(ink_between(on_bar(-5), on_bar(25)), 0);
    ASSERT_TRUE(pick_at(c.at));
    for (int letter = 0; letter < 2; ++letter) {
      SCOPED_TRACE(letter);
      // The repair of the blink's erase reaches a pixel or two past the letter's cell, onto
      // the first leg of the letter after it.
      const int ink = ink_between(on_bar(10.0 * letter + 1.5), on_bar(10.0 * letter + 9.5));
      EXPECT_EQ(ink > 0, letter == c.letter);
    }
  }
}

TEST_F(Blinking, ABitmapTextBlinksWhole) {
  posted("S");
  set_text_color(INK);
  draw_text(0, {0, 0}, "HH", 0, 0, 0);  // two cells of 1.25 world units
  close_structure("S");
  bar_across({-5, 0.8}, {5, 0.8});
  ASSERT_EQ(ink_between({-5, 0.8}, {5, 0.8}), 0);
  ASSERT_TRUE(pick_at({2, 1}));
  EXPECT_GT(ink_between({0, 0.8}, {1.2, 0.8}), 0);
  EXPECT_GT(ink_between({1.3, 0.8}, {2.5, 0.8}), 0);
}

TEST_F(Blinking, APickedLineBlinksWhereItShowsAndOnlyWithHighlightOn) {
  struct Case {
    const char* what;
    const char* name;
    bool placed;
    int16_t highlight;
  } cases[] = {
      {"posted", "S", false, ON},
      {"placed by a reference", "INNER", true, ON},
      {"highlight off", "S", false, OFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    open_structure("INNER");
    set_color(INK);
    draw_line({0, -10}, {0, 10});
    posted("S");
    if (c.placed)
      draw_reference("INNER", {20, 0}, 0, 1);
    else
      draw_line({20, -10}, {20, 10});
    close_structure("S");
    structure_highlight("S", c.highlight);
    bar_across({10, 0}, {30, 0});
    ASSERT_EQ(ink_between({10, 0}, {30, 0}), 0);
    ASSERT_TRUE(pick_at({20, 5}));
    EXPECT_EQ(ink_between({10, 0}, {30, 0}) > 0, c.highlight == ON);
  }
}

// The blink lasts the echo time: one second (the seconds clock, as wait_seconds(1) reads it)
// unless a program sets another, which the millisecond clock measures. Times out of 0..60 s are
// refused and the time kept: the one a fresh start gives.
TEST_F(Blinking, ThePickEchoLastsTheTimeSet) {
  struct Case {
    const char* what;
    double seconds;
    Lines log;
    int64_t min_ms, max_ms;  // of the blink, on the virtual clock's tenths of a second
    bool seconds_read;       // whether the seconds clock was waited on
  } cases[] = {
      {"the first time", 1, {}, 0, 0, true},
      {"a quarter of a second", 0.25, {}, 250, 400, false},
      {"none", 0, {}, 0, 0, false},
      {"negative", -1, {"The time specified in SET PICK ECHO TIME is out of range "}, 0, 0, true},
      {"not a number", NAN, {"The time specified in SET PICK ECHO TIME is out of range "}, 0, 0, true},
      {"over a minute", 61, {"The time specified in SET PICK ECHO TIME is out of range "}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    highlighted_line();
    set_pick_echo_time(c.seconds);
    EXPECT_EQ(log_lines(), c.log);
    const int64_t ms_before = platform().clock_milliseconds(), s_before = platform().clock_seconds();
    ASSERT_TRUE(pick_at({20, 5}));
    const int64_t ms = platform().clock_milliseconds() - ms_before - 100;
    const int64_t seconds = platform().clock_seconds() - s_before - 1;
    EXPECT_EQ(seconds >= 2, c.seconds_read) << seconds;
    if (!c.seconds_read) {
      EXPECT_GE(ms, c.min_ms);
      EXPECT_LE(ms, c.max_ms);
    }
  }
}

// Tells how the program waited: each read of the clock, and each timed wait it was handed.
class WaitWatch final : public qv::platform::InputFeed {
 public:
  WaitWatch() { qv::platform::machine().set_feed(this); }
  ~WaitWatch() override { qv::platform::machine().set_feed(nullptr); }
  WaitWatch(const WaitWatch&) = delete;
  WaitWatch& operator=(const WaitWatch&) = delete;

  void polled(qv::platform::Device) override {}
  void clock_read() override { ++clock_reads; }
  void wait(int64_t milliseconds) override { waits.push_back(milliseconds); }

  int clock_reads = 0;
  std::vector<int64_t> waits;
};

// A blink lets its time pass in timed waits instead of reading the clock until the time is up.
// One shorter than a second is one wait of the echo time, which the real clock (a window's)
// leaves to the feed and the virtual one is moved on by; the second of a first blink is waited
// on the seconds clock, with timed waits between its reads.
TEST_F(Blinking, ABlinkWaitsWithoutSpinningOnTheClock) {
  struct Case {
    const char* what;
    double seconds;
    bool virtual_clock;
    int clock_reads;
    std::vector<int64_t> feed_waits;
    int64_t moved_ms;  // the virtual millisecond clock, moved on by the waits
  } cases[] = {
      {"a quarter of a second, virtual clock", 0.25, true, 0, {}, 250},
      {"a quarter of a second, real clock", 0.25, false, 0, {250}, 0},
      {"the first second, virtual clock", 1, true, 3, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    close_graphics();
    qv::platform::reset_machine({.virtual_clock = c.virtual_clock});
    open_graphics();
    open_screen_view("V");
    highlighted_line();
    set_pick_echo_time(c.seconds);
    const int64_t before = platform().clock_milliseconds();
    int clock_reads = 0;
    std::vector<int64_t> waits;
    {
      WaitWatch watch;
      ASSERT_TRUE(pick_at({20, 5}));
      clock_reads = watch.clock_reads;
      waits = watch.waits;
    }
    EXPECT_EQ(clock_reads, c.clock_reads);
    EXPECT_EQ(waits, c.feed_waits);
    if (c.virtual_clock) {
      EXPECT_EQ(platform().clock_milliseconds() - before - 100, c.moved_ms);  // less the read after
    }
    EXPECT_GT(ink_between({20, -10}, {20, 10}), 0);
  }
}

}  // namespace
}  // namespace pictor
