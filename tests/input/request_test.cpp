// REQUEST INPUT: what a click or a typed line becomes for each set of classes, the bell and
// the retry, the view under the cursor and the refused requests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "driver/device.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "support/line_and_circle.hpp"
#include "support/pixels.hpp"
#include "support/png_image.hpp"
#include "support/scripted_input.hpp"
#include "support/name_sets.hpp"
#include "kernel/instance.hpp"
#include "platform/script.hpp"
#include "platform/virtual_pc.hpp"
#include "qv/machine.hpp"

namespace pictor {
namespace {

// The pick list holds one record for each level on the way to the hit, so an element hit directly
// in a posted structure gives 1. A null list, as after a miss, gives 0.
int pick_list_length() {
  int n = 0;
  for (const PickRecord* r = current().pick.pick_list; r; r = r->next) ++n;
  return n;
}

// The line and the circle of open_line_and_circle in the view "MAIN".
class Requests : public FreshStore {
 protected:
  // The base class makes the store first, because the scene's view and structure are created in
  // it.
  void SetUp() override {
    FreshStore::SetUp();
    show_scene();
  }

  // For tables of cases: a fresh machine and store with the scene again.
  static void start_over() {
    // Cases compare bells and log lines with absolute counts, so each one has to begin from a
    // fresh store. This brings back only the scene of this class; what a derived fixture adds has
    // to be drawn again by its test.
    fresh_store();
    show_scene();
  }

  static void show_scene() {
    open_line_and_circle();
    close_structure("S");
  }

  static void open_ndc_view(const char* name, Point a, Point b) { open_view(name, a, b, 0, 0); }

  // The pixel where a world point of MAIN shows.
  static DevicePoint pixel_of(Point world) {
    // world_to_device works with the transform of the current view, so MAIN is selected first and
    // stays selected afterwards. The tables build their scripts through this function before their
    // loop calls start_over, and the pixels stay valid because start_over sets up the same view
    // again.
    current().renderer.current_view = find_view("MAIN");
    select_view_transform();
    return world_to_device(world);
  }

  // The closing newline makes each result a whole script line, so several can be joined with +
  // into a longer script.
  static std::string click_pixel(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  static std::string click_pixel(DevicePoint p) { return click_pixel(p.x, p.y); }
  static std::string click(Point world) { return click_pixel(pixel_of(world)); }
  static std::string wheel(const char* direction, DevicePoint p) {
    return std::string("wheel ") + direction + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  static std::string wheel(const char* direction, Point world) { return wheel(direction, pixel_of(world)); }

  // Answers one request from the script; a request that does not end with the script fails.
  InputResponse ask(NameSet classes, NameSet filter, const std::string& script) {
    InputResponse r{};
    // The marker shows whether the request wrote the view name. Answers of type STRING and CANCEL
    // leave it standing, while SCREEN_POINT replaces it with an empty name.
    std::strcpy(r.view, "UNTOUCHED");
    // A request that still waits when the script has no more lines ends in InputEnded. Catching it
    // turns the wait into an ordinary test failure, and the caller goes on with the answer as far
    // as it was filled in.
    try {
      ScriptedInput input(script);
      request_input(classes, filter, "Prompt", r);
    } catch (const InputEnded& e) {
      ADD_FAILURE() << "the request wanted more input: " << e.message;
    }
    return r;
  }
};

constexpr DevicePoint OUTSIDE{20, 470};  // below and left of every view
constexpr Point EMPTY{-20, 20};          // in MAIN, away from every element
constexpr Point ON_LINE{-20, 0};
constexpr Point ON_CIRCLE{30, 0};

// Each script ends with the input that should be accepted, and each click refused before it rings
// once. For the pick of a line only, the circle is kept out by the filter and the empty spot has
// no element, which makes 2 bells before the click on the line answers. Wheel turns that are no
// answer are passed over without a bell.
TEST_F(Requests, EachSetOfClassesAcceptsItsAnswersAndRingsForTheRest) {
  const std::string typed = "type hello\nkey Enter\n";
  struct Case {
    const char* what;
    NameSet classes;
    // Stays 0 in the rows that do not ask for PICK. With PICK in the classes an empty filter would
    // make the request be refused.
    NameSet filter;
    std::string script;
    int16_t type;
    int bells;
    Point at;  // LOCATOR and PICK: world; SCREEN_POINT: NDC
    const char* text;
  } cases[] = {
      {"locator in a view", set_of({LOCATOR}), 0, click(EMPTY), LOCATOR, 0, EMPTY, ""},
      {"locator outside first", set_of({LOCATOR}), 0, click_pixel(OUTSIDE) + click(EMPTY), LOCATOR, 1, EMPTY, ""},
      {"pick of a line only", set_of({PICK}), set_of({LINE}), click(ON_CIRCLE) + click(EMPTY) + click(ON_LINE), PICK,
       2, ON_LINE, ""},
      {"pick or locator on a line", set_of({PICK, LOCATOR}), all_types(), click(ON_LINE), PICK, 0, ON_LINE, ""},
      {"pick or locator on empty space", set_of({PICK, LOCATOR}), all_types(), click(EMPTY), LOCATOR, 0, EMPTY, ""},
      {"screen point inside first", set_of({SCREEN_POINT}), 0, click(EMPTY) + click_pixel(OUTSIDE), SCREEN_POINT, 1,
       device_to_ndc(OUTSIDE), ""},
      {"screen point or locator outside", set_of({SCREEN_POINT, LOCATOR}), 0, click_pixel(OUTSIDE), SCREEN_POINT, 0,
       device_to_ndc(OUTSIDE), ""},
      {"string", set_of({STRING}), 0, typed, STRING, 0, {}, "hello"},
      {"empty string", set_of({STRING}), 0, "key Enter\n", STRING, 0, {}, ""},
      {"locator or string, typed", set_of({LOCATOR, STRING}), 0, typed, STRING, 0, {}, "hello"},
      {"locator or string, clicked", set_of({LOCATOR, STRING}), 0, click(EMPTY), LOCATOR, 0, EMPTY, ""},
      {"string cancelled by Escape", set_of({STRING}), 0, "type hel\nkey Escape\n", CANCEL, 0, {}, ""},
      {"wheel up over a view", set_of({LOCATOR, WHEEL}), 0, wheel("up", ON_LINE), WHEEL, 0, ON_LINE, ""},
      {"wheel down over a view", set_of({WHEEL}), 0, wheel("down", EMPTY), WHEEL, 0, EMPTY, ""},
      {"a wheel not asked for is no answer", set_of({LOCATOR}), 0, wheel("up", EMPTY) + click(EMPTY), LOCATOR, 0,
       EMPTY, ""},
      {"a wheel outside every view is no answer", set_of({LOCATOR, WHEEL}), 0, wheel("up", OUTSIDE) + click(EMPTY),
       LOCATOR, 0, EMPTY, ""},
      {"a wheel while a text is typed is dropped", set_of({STRING, WHEEL}), 0,
       "type he\n" + wheel("up", EMPTY) + "type llo\nkey Enter\n", STRING, 0, {}, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    const InputResponse r = ask(c.classes, c.filter, c.script);
    // The type decides which fields of the answer are meaningful, so a wrong type ends the test
    // before the switch reads them.
    ASSERT_EQ(r.type, c.type);
    EXPECT_EQ(bells(), c.bells);
    // World units: to pixels and back loses up to two pixels (about 0.2 each), one for the
    // point and one for the viewport's origin.
    constexpr double near = 0.5;
    switch (c.type) {
      case LOCATOR:
        EXPECT_STREQ(r.view, "MAIN");
        EXPECT_NEAR(r.point.x, c.at.x, near);
        EXPECT_NEAR(r.point.y, c.at.y, near);
        break;
      case PICK:
        EXPECT_STREQ(r.view, "MAIN");
        EXPECT_STREQ(r.pick.structure, "S");
        EXPECT_EQ(r.pick.element_class, CLASS_GEOMETRY);
        EXPECT_EQ(r.pick.element.type, LINE);
        EXPECT_NEAR(r.pick.pick_point.x, c.at.x, near);
        EXPECT_NEAR(r.pick.pick_point.y, c.at.y, near);
        // The line belongs to the posted structure itself and no reference leads to it, so the
        // path has a single record.
        EXPECT_EQ(pick_list_length(), 1);
        break;
      case SCREEN_POINT:
        EXPECT_STREQ(r.view, "");
        // Both sides come from device_to_ndc of the same pixel, so no tolerance for pixel rounding
        // is needed, unlike the world points above.
        EXPECT_FLOAT_EQ(r.point.x, c.at.x);
        EXPECT_FLOAT_EQ(r.point.y, c.at.y);
        break;
      case STRING:
      case CANCEL:
        EXPECT_STREQ(r.text, c.text);
        EXPECT_STREQ(r.view, "UNTOUCHED");
        break;
      case WHEEL:
        EXPECT_STREQ(r.view, "MAIN");
        EXPECT_NEAR(r.wheel.point.x, c.at.x, near);
        EXPECT_NEAR(r.wheel.point.y, c.at.y, near);
        // The expected sign is taken from the script: a script without the word "down" turned the
        // wheel up and must give 1, the other one gives -1.
        EXPECT_EQ(r.wheel.steps, c.script.find("down") == std::string::npos ? 1 : -1);
        EXPECT_EQ(pick_list_length(), 0);
        break;
    }
    EXPECT_EQ(log_lines(), Lines{});
  }
}

// A key ends a request for keys at once; while a text may be typed, only Ctrl with a letter
// or a function key does, and the other keys keep editing the text.
TEST_F(Requests, AKeyAnswersAtOnceWhereKeysAreAsked) {
  struct Case {
    const char* what;
    NameSet classes;
    std::string script;
    int16_t type;
    // Keys that have a character give its code, such as 13 for Enter or 26 for Ctrl+Z. Arrows and
    // function keys give numbers above 255, such as 328 for Up, so they cannot be mistaken for
    // characters. Rows that expect another type hold 0 here, which is not compared.
    int16_t key;
    const char* text;
  } cases[] = {
      {"a letter at a locator", set_of({LOCATOR, KEY}), "key a\n", KEY, 'a', ""},
      {"Enter at a locator", set_of({LOCATOR, KEY}), "key Enter\n", KEY, 13, ""},
      {"an arrow at a locator", set_of({LOCATOR, KEY}), "key Up\n", KEY, 328, ""},
      {"a click at a locator", set_of({LOCATOR, KEY}), click(EMPTY), LOCATOR, 0, ""},
      {"keys alone", set_of({KEY}), "key 7\n", KEY, '7', ""},
      {"Ctrl+Z in a text", set_of({STRING, KEY}), "type 12\nkey Ctrl+Z\n", KEY, 26, ""},
      {"F1 in a text", set_of({STRING, KEY}), "type 12\nkey F1\n", KEY, 315, ""},
      {"F10 in a text", set_of({STRING, KEY}), "key F10\n", KEY, 324, ""},
      {"F12 in a text", set_of({STRING, KEY}), "type 1\nkey F12\n", KEY, 390, ""},
      {"an arrow in a text gives its second code", set_of({STRING, KEY}), "type 1\nkey Left\nkey Enter\n", STRING, 0,
       "1K"},
      {"letters, Tab and Backspace in a text", set_of({STRING, KEY}),
       "type ab\nkey 9\nkey Backspace\nkey c\nkey Enter\n", STRING, 0, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    // An empty filter is accepted here because no row asks for PICK.
    const InputResponse r = ask(c.classes, 0, c.script);
    ASSERT_EQ(r.type, c.type);
    // The key is compared only for a KEY answer and the text only for a STRING answer. What had
    // been typed before Ctrl+Z or F1 ended the request is not checked.
    if (c.type == KEY) {
      EXPECT_EQ(r.key, c.key);
    } else if (c.type == STRING) {
      EXPECT_STREQ(r.text, c.text);
    }
    EXPECT_EQ(bells(), 0);
    EXPECT_EQ(log_lines(), Lines{});
  }
}

// Three pixels off the line must hit and eight must miss, on both sides. The distances between are
// left open, since rounding to pixels can shift the limit a little. LOCATOR is asked for as well
// so that a miss is answered at once; with PICK alone it would ring and wait for another click,
// which the script does not have.
TEST_F(Requests, APickReachesAboutFivePixelsFromALine) {
  const DevicePoint line = pixel_of(ON_LINE);
  const NameSet classes = set_of({PICK, LOCATOR});
  EXPECT_EQ(ask(classes, all_types(), click_pixel(line.x, line.y - 3)).type, PICK);
  EXPECT_EQ(ask(classes, all_types(), click_pixel(line.x, line.y + 3)).type, PICK);
  EXPECT_EQ(ask(classes, all_types(), click_pixel(line.x, line.y - 8)).type, LOCATOR);
  EXPECT_EQ(ask(classes, all_types(), click_pixel(line.x, line.y + 8)).type, LOCATOR);
}

// The store is not renewed between these requests, so the list of each pick is still there when
// the next request begins. The last step shows that even a request for a text, which searches for
// no element, empties it.
TEST_F(Requests, EveryRequestStartsWithAnEmptyPickList) {
  const NameSet classes = set_of({PICK, LOCATOR});
  ASSERT_EQ(ask(classes, all_types(), click(ON_LINE)).type, PICK);
  EXPECT_EQ(pick_list_length(), 1);
  ASSERT_EQ(ask(classes, all_types(), click(EMPTY)).type, LOCATOR);
  EXPECT_EQ(pick_list_length(), 0);
  ASSERT_EQ(ask(classes, all_types(), click(ON_LINE)).type, PICK);
  ASSERT_EQ(ask(set_of({STRING}), 0, "key Enter\n").type, STRING);
  EXPECT_EQ(pick_list_length(), 0);
}

TEST_F(Requests, TheNewestActiveViewUnderTheCursorGetsThePosition) {
  open_ndc_view("UNDER", {0.2, 0.2}, {0.6, 0.6});
  open_ndc_view("OVER", {0.4, 0.4}, {0.8, 0.65});
  // This point lies in all three views: MAIN reaches from (0.1, 0.1) to (0.9, 0.7) and the other
  // two overlap around (0.5, 0.5). Closing the newest view therefore hands the same click to the
  // one opened before it.
  const std::string both = click_pixel(ndc_to_device({0.5, 0.5}));
  const NameSet locator = set_of({LOCATOR});
  EXPECT_STREQ(ask(locator, 0, both).view, "OVER");
  close_view("OVER");
  EXPECT_STREQ(ask(locator, 0, both).view, "UNDER");
  close_view("UNDER");
  EXPECT_STREQ(ask(locator, 0, both).view, "MAIN");
}

TEST_F(Requests, APositionOnAViewportEdgeBelongsToTheView) {
  const DevicePoint corner{600, 30};
  // The corner is computed from the pixel that is clicked, so the edge of the viewport falls
  // exactly on it. The pixel to its left lies in no view, MAIN included, and so becomes a
  // SCREEN_POINT.
  open_ndc_view("CORNER", device_to_ndc(corner), {1, 0.8});
  const NameSet classes = set_of({LOCATOR, SCREEN_POINT});
  const InputResponse on_edge = ask(classes, 0, click_pixel(corner));
  EXPECT_EQ(on_edge.type, LOCATOR);
  EXPECT_STREQ(on_edge.view, "CORNER");
  EXPECT_EQ(ask(classes, 0, click_pixel(corner.x - 1, corner.y)).type, SCREEN_POINT);
}

// Bits that stand for no class count as an empty set, and the same holds for a filter with only
// bit 0. A PICK without a usable filter is refused even when LOCATOR, which could have been
// answered, is asked for beside it.
TEST_F(Requests, RequestsThatCannotBeAnsweredAreRefusedWithoutAsking) {
  struct Case {
    NameSet classes;
    NameSet filter;
    const char* message;
  } cases[] = {
      {0, all_types(), "No class set specified in REQUEST INPUT "},
      {1u, all_types(), "No class set specified in REQUEST INPUT "},        // bit 0 holds no value
      {1u << 20, all_types(), "No class set specified in REQUEST INPUT "},  // nor does bit 20
      {set_of({PICK}), 0, "No response set for a PICK class specified in REQUEST INPUT "},
      {set_of({PICK, LOCATOR}), 1u, "No response set for a PICK class specified in REQUEST INPUT "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    start_over();
    const Pixels before = lit_pixels();
    InputResponse r{};
    // Values that no request gives, so that the checks below can tell a cleared answer from an
    // untouched one.
    r.type = 77;
    std::strcpy(r.view, "UNTOUCHED");
    // With an empty script, an attempt to read input would throw InputEnded, so the absence of an
    // exception proves that nothing was asked.
    ScriptedInput nothing("");
    EXPECT_NO_THROW(request_input(c.classes, c.filter, "Prompt", r));
    // No earlier answer is left to be taken for this one's.
    EXPECT_EQ(r.type, NO_ANSWER);
    EXPECT_STREQ(r.view, "");
    EXPECT_EQ(lit_pixels(), before);
    EXPECT_EQ(log_lines(), Lines{c.message});
  }
}

// A time of 0 is a poll: it takes input that is already there and otherwise returns false. Running
// out of time is not an error, so neither the log nor the last error may hold anything. In the
// last row the miss rings its bell, the request tries again, and the time then ends it.
TEST_F(Requests, ATimedRequestAnswersWhatComesInTimeAndElseGivesFalse) {
  struct Case {
    const char* what;
    NameSet classes;
    std::string script;
    int32_t milliseconds;
    bool answered;
    int16_t type;
    int bells;
  } cases[] = {
      {"a click within the time", set_of({LOCATOR}), click(EMPTY), 1000, true, LOCATOR, 0},
      {"a poll finds a queued key", set_of({KEY}), "key a\n", 0, true, KEY, 0},
      {"a pick after a miss", set_of({PICK}), click(EMPTY) + click(ON_LINE), 1000, true, PICK, 1},
      {"nothing comes", set_of({LOCATOR, STRING}), "", 500, false, 0, 0},
      {"a poll with nothing there", set_of({KEY}), "", 0, false, 0, 0},
      {"a line not ended in time", set_of({STRING}), "type abc\n", 300, false, 0, 0},
      {"only a miss in time", set_of({PICK}), click(EMPTY), 500, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    const Pixels before = lit_pixels();
    InputResponse r{};
    bool answered = false;
    try {
      ScriptedInput input(c.script);
      answered = request_input_for(c.classes, all_types(), "Prompt", r, c.milliseconds);
    } catch (const InputEnded& e) {
      // In a timed request the end of the script has to show as false once the time is up; the
      // exception would mean that it went on waiting for input.
      ADD_FAILURE() << "the request waited past its time: " << e.message;
    }
    EXPECT_EQ(answered, c.answered);
    if (c.answered) {
      EXPECT_EQ(r.type, c.type);
    } else {
      // Compared only when no answer came, because then the whole screen must look as it did
      // before the prompt.
      EXPECT_EQ(lit_pixels(), before);  // the prompt and the typed text are gone
    }
    EXPECT_EQ(bells(), c.bells);
    EXPECT_EQ(log_lines(), Lines{});
    EXPECT_STREQ(last_error().message, "");
  }
}

TEST_F(Requests, TheTimeRunsOnTheMachinesClockAcrossRetries) {
  // The virtual clock moves a tenth of a second with every read: a request for 1 s ends
  // after about ten passes, however many misses came in between.
  ScriptedInput input(click(EMPTY) + click(EMPTY) + click(EMPTY));
  // Reading the clock moves it on too, so the measurement itself adds to the time spent. The upper
  // bound of 1300 leaves room for a few such reads beyond the 1000 asked for.
  const int64_t start = qv::platform::machine().clock_milliseconds();
  InputResponse r{};
  EXPECT_FALSE(request_input_for(set_of({PICK}), all_types(), "", r, 1000));
  const int64_t spent = qv::platform::machine().clock_milliseconds() - start;
  EXPECT_GE(spent, 1000);
  EXPECT_LE(spent, 1300);
  // All three misses were tried within the one second, so a retry goes on with the time that is
  // left and does not start a new second.
  EXPECT_EQ(bells(), 3);
}

// No feed, or one that is used up: nothing can ever answer, and the requests say so.
TEST_F(Requests, ARequestNothingCanAnswerIsRefusedInsteadOfWaitingForEver) {
  struct Case {
    const char* what;
    NameSet classes;
    std::vector<int> queued;
    bool script_used_up;  // else no feed at all
  } cases[] = {
      {"a locator, no feed", set_of({LOCATOR}), {}, false},
      {"a locator, the script used up", set_of({LOCATOR, PICK}), {}, true},
      {"a text, no feed", set_of({STRING}), {}, false},
      {"a text whose queued keys have no Enter", set_of({STRING}), {'a', 'b'}, false},
      {"keys queued for a mouse request are not read", set_of({LOCATOR}), {'a'}, false},
      {"keys, the script used up", set_of({KEY}), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both forms of the request must refuse in the same way and differ only in the operation named
    // in the message. The minute given to the timed form makes the difference from a plain timeout
    // visible: a timeout logs nothing, this logs an error.
    for (const bool timed : {false, true}) {
      start_over();
      const std::string operation = timed ? "REQUEST INPUT FOR" : "REQUEST INPUT";
      std::vector<qv::platform::ScriptCommand> none;
      qv::platform::ScriptFeed used_up(none, {});
      // The feed is set after start_over, which makes a fresh machine. It has no commands, so it
      // is used up from the beginning.
      if (c.script_used_up) qv::platform::machine().set_feed(&used_up);
      for (int key : c.queued) qv::platform::push_key(key);
      InputResponse r{};
      // What an earlier request answered, which this one must not seem to answer again.
      r.type = STRING;
      std::strcpy(r.text, "earlier");
      if (timed) {
        EXPECT_FALSE(request_input_for(c.classes, all_types(), "Prompt", r, 60000));
      } else {
        request_input(c.classes, all_types(), "Prompt", r);
      }
      // The machine keeps a plain pointer to the feed, which is destroyed at the end of this pass,
      // so it has to be taken out first.
      qv::platform::machine().set_feed(nullptr);
      // The logged line ends with a space and the message of the last error does not, so the two
      // are compared with different strings.
      EXPECT_EQ(log_lines(), Lines{"No input source can answer " + operation + " "});
      EXPECT_EQ(std::string(last_error().message), "No input source can answer " + operation);
      EXPECT_EQ(r.type, NO_ANSWER);
    }
  }
}

TEST_F(Requests, QueuedInputStillAnswersWithoutAFeed) {
  // A poll reads every key typed before it, not one.
  for (int key : {int{'h'}, int{'i'}, 13, int{'o'}, int{'k'}, 13}) qv::platform::push_key(key);
  InputResponse r{};
  EXPECT_TRUE(request_input_for(set_of({STRING}), 0, "Prompt", r, 0));
  EXPECT_EQ(r.type, STRING);
  EXPECT_STREQ(r.text, "hi");
  request_input(set_of({STRING}), 0, "Prompt", r);
  EXPECT_EQ(r.type, STRING);
  EXPECT_STREQ(r.text, "ok");

  // A button held down with nobody to let it go answers, and the request does not wait for
  // its release.
  const DevicePoint p = pixel_of(EMPTY);
  // The button stays down for the rest of the test, as no feed is there to release it. A request
  // that waited for the release could not answer.
  qv::platform::set_mouse(p.x, p.y, 1);
  EXPECT_TRUE(request_input_for(set_of({LOCATOR}), 0, "", r, 60000));
  EXPECT_EQ(r.type, LOCATOR);
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(Requests, ANegativeTimeIsRefused) {
  // A click that would answer is ready, so the refusal can come only from the negative time and
  // not from a lack of input.
  ScriptedInput input(click(EMPTY));
  InputResponse r{};
  r.type = 77;
  EXPECT_FALSE(request_input_for(set_of({LOCATOR}), 0, "Prompt", r, -1));
  EXPECT_EQ(r.type, NO_ANSWER);
  EXPECT_EQ(log_lines(), Lines{"The time specified in REQUEST INPUT FOR is out of range "});
}

// A filled band of colour BAND under the prompt line of MAIN, with the prompt and the cursor
// readout standing on it.
class OverTheBand : public Requests {
 protected:
  static constexpr int16_t BAND = 3;
  // These corners must match the rectangle drawn in show_band: its centre (0, -25) with a width of
  // 90 and a height of 10 spans -45 to 45 and -30 to -20.
  static constexpr Point BAND_MIN{-45, -30};
  static constexpr Point BAND_MAX{45, -20};

  void SetUp() override {
    Requests::SetUp();
    show_band();
  }

  static void show_band() {
    // Opens the structure of the scene again and adds the band to it, so the scene has to be shown
    // first.
    open_structure("S");
    set_color(BAND);
    set_interior_style(0);
    draw_rectangle({0, -25}, 90, 10, 0, 0);
    close_structure("S");
    // The prompt is written in colour 1 and erased in colour 0. Both differ from BAND, so an erase
    // that is not repaired lowers the count of band pixels.
    set_prompt(ndc_of({-40, -27}), 1, 0);
    set_cursor_readout("MAIN", ndc_of(READOUT_END));
  }

  // The right end of the readout: its text reaches to the left from here, further for longer
  // coordinates.
  static constexpr Point READOUT_END{44, -27};

  // Maps the window of MAIN, (-50, -37.5) to (50, 37.5), to its viewport, (0.1, 0.1) to (0.9,
  // 0.7). For (-40, -27) this gives 0.1 + 0.1 * 0.8 = 0.18 and 0.1 + 0.14 * 0.6 = 0.184. The
  // numbers are written out here, so they must change together with the view of the scene.
  static Point ndc_of(Point world) { return {0.1 + (world.x + 50) / 100 * 0.8, 0.1 + (world.y + 37.5) / 75 * 0.6}; }

  static int band_pixels() {
    // Device rows count downwards, so the upper left pixel takes the larger world y.
    const DevicePoint a = pixel_of({BAND_MIN.x, BAND_MAX.y});
    const DevicePoint b = pixel_of({BAND_MAX.x, BAND_MIN.y});
    return count_pixels(map_color(BAND), a.x, a.y, b.x, b.y);
  }
};

TEST_F(OverTheBand, WhatThePromptTheTypedTextAndTheReadoutCoveredShowsAgainAfterTheRequest) {
  struct Case {
    const char* what;
    int16_t answer_class;
    std::string script;
  };
  const std::vector<Case> cases = {
      {"a prompt of two lines answered by a click", LOCATOR, click(EMPTY)},
      {"a typed text corrected and entered", STRING, "type 12345\nkey Backspace\nkey Backspace\nkey Enter\n"},
      {"a typed text cancelled", STRING, "type 12345\nkey Escape\n"},
      {"the readout of a cursor moved over the view", LOCATOR,
       "move " + std::to_string(pixel_of({-40, 30}).x) + " " + std::to_string(pixel_of({-40, 30}).y) + "\n" +
           click(EMPTY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    // start_over brings back the scene without the band, so the band, the prompt position and the
    // readout are set up again before the count is taken.
    show_band();
    const int whole = band_pixels();
    InputResponse r{};
    {
      ScriptedInput input(c.script);
      request_input(set_of({c.answer_class}), 0, "Locate a point\nor type some text", r);
    }
    EXPECT_EQ(band_pixels(), whole);
  }
}

TEST_F(OverTheBand, TheReadoutLeavesNoGapWhereItStoodBeforeTheCursorMoved) {
  // From a long readout far from the origin to a short one near it: the long one's first
  // characters stood where the short one does not reach.
  auto move_to = [](Point world) {
    const DevicePoint p = pixel_of(world);
    return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  };
  InputResponse r{};
  {
    // The picture is taken while the request still waits, after the second move. Afterwards it
    // would prove nothing, since the end of the request puts back all that the readout covered.
    // The click is there only to end the request.
    ScriptedInput input(move_to({-40, 30}) + move_to({5, 5}) + "screenshot waiting.png\n" + click(EMPTY));
    request_input(set_of({LOCATOR}), 0, "Locate", r);
  }
  const Image waiting = read_png("waiting.png");
  // Without a picture the pixel reads below would have nothing to read from.
  ASSERT_GT(waiting.width, 0);
  const DevicePoint end = pixel_of(READOUT_END);
  // A spot of the band clear of the prompt and the readout. Its colour is taken from the picture
  // itself, so no colour has to be converted for the comparison.
  const DevicePoint band = pixel_of({0, -29});
  // "-40.0, 30.0" is 11 characters, "5.0, 5.0" 8: the three cells between held only the first.
  const int x0 = end.x - 11 * 8;
  // Only the two outer cells are checked, 16 columns from end.x - 88 to end.x - 73; the cell
  // beside the short readout is left out. With the 14 rows below, from 10 above the end point to 3
  // under it, all 224 pixels must show the band.
  const int x1 = end.x - 9 * 8 - 1;
  const int y0 = end.y - 10;
  const int y1 = end.y + 3;
  EXPECT_EQ(pixels_in(waiting, waiting.at(band.x, band.y), x0, y0, x1, y1), (x1 - x0 + 1) * (y1 - y0 + 1));
}

TEST_F(Requests, APromptPositionThatIsNotANumberIsRefusedAndTheOldOneKept) {
  set_prompt({0.2, 0.1}, 3, 4);
  // Each bad position comes with other colours, which must be refused along with it: the checks
  // below still find 3 and 4. One bad coordinate is enough, whether x or y.
  for (const Point bad : {Point{NAN, 0}, Point{0, INFINITY}, Point{-INFINITY, 0}}) set_prompt(bad, 5, 6);
  Point position{};
  int16_t prompt_color = 0, erase_color = 0;
  inquire_prompt(position, prompt_color, erase_color);
  EXPECT_EQ(position.x, 0.2);
  EXPECT_EQ(position.y, 0.1);
  EXPECT_EQ(prompt_color, 3);
  EXPECT_EQ(erase_color, 4);
  EXPECT_EQ(log_lines(), Lines(3, "The position specified in SET PROMPT is out of range "));
}

}  // namespace
}  // namespace pictor
