// Device input: the cursor keys, the mouse, typed text with its echo, and the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"
#include "support/device_input.hpp"
#include "support/pixels.hpp"
#include "kernel/instance.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

constexpr int BACKSPACE = 8, ENTER = 13, ESCAPE = 27, SPACE = 32;
// The extended keys are 256 plus their second code: UP is 256 + 72, and 72 is the letter H. The
// text cases below rely on this.
constexpr int UP = 328, LEFT = 331, RIGHT = 333, DOWN = 336;

using Keys = std::vector<int>;

// The whole input is queued before the request starts, because device_request comes back only when
// the request has ended. The keys or clicks of a test must therefore include one that ends it.
void push_keys(const Keys& keys) {
  for (int k : keys) qv::platform::push_key(k);
}

Keys typed(const std::string& text) { return Keys(text.begin(), text.end()); }

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The defaults ask for nothing; a test names just the fields it needs. Designated initialisers
// must follow the order of declaration, so moving a field can break the tests that name it. Prompt
// colour 1 shows as value 15 on a VGA, which the erase tests look for.
struct Request {
  bool locator = false;
  bool text = false;
  const char* prompt = "";
  DevicePoint prompt_at{20, 100};
  int16_t prompt_color = 1;
  int16_t erase_color = 0;
};

// The prompt position is given in pixels and converted for the device in use, so the device must
// be open before this is called.
InputResponse run(const Request& r) {
  InputResponse response{};
  device_request(r.locator, r.text, ndc_at(r.prompt_at.x, r.prompt_at.y), r.prompt_color, r.erase_color, r.prompt,
                 response);
  return response;
}

// The expected pixel goes through device_to_ndc as well, so the doubles can be compared exactly.
void expect_point(const InputResponse& response, DevicePoint at) {
  EXPECT_EQ(response.type, SCREEN_POINT);
  const Point expected = device_to_ndc(at);
  EXPECT_EQ(response.point.x, expected.x);
  EXPECT_EQ(response.point.y, expected.y);
}

// What text drawn at these places in colour index 1 sets, on a fresh screen.
Pixels text_pixels(std::initializer_list<std::pair<DevicePoint, const char*>> texts) {
  // This opens a fresh VGA and wipes what was drawn, so expected pixels must be gathered before a
  // test sets up its own screen.
  open_vga();
  for (const auto& [at, text] : texts) device_text(at, text, {0, 0}, {1, 0.8});
  return lit_pixels();
}

}  // namespace

// Escape switches the step between 10 and 1. A move past an edge stops on it: 636 + 10 would be
// 646 and becomes 639, and a second DOWN at 479 stays there.
TEST(DeviceRequest, ArrowKeysMoveTheCursorWithinTheScreen) {
  const struct {
    const char* name;
    DevicePoint start;
    Keys keys;
    DevicePoint end;
    int16_t step;
  } cases[] = {
      {"left stops at 0", {5, 5}, {LEFT}, {0, 5}, 10},
      {"after Escape a step of 1 still stops", {5, 5}, {LEFT, ESCAPE, LEFT}, {0, 5}, 1},
      {"Escape again gives back 10", {5, 5}, {LEFT, ESCAPE, LEFT, ESCAPE, RIGHT}, {10, 5}, 10},
      {"right stops at max_x", {636, 5}, {RIGHT}, {639, 5}, 10},
      {"single steps", {100, 100}, {ESCAPE, RIGHT, RIGHT, DOWN}, {102, 101}, 1},
      {"up stops at 0", {100, 3}, {UP}, {100, 0}, 10},
      {"down stops at max_y", {100, 475}, {DOWN, DOWN}, {100, 479}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened without a mouse, so that the arrow keys move the cursor.
    open_on(Profile::vga, false);
    DeviceInput input;
    // Set after opening, which puts the cursor in the middle of the screen.
    current().driver.cursor_position = c.start;
    push_keys(c.keys + Keys{SPACE});
    expect_point(run({.locator = true}), c.end);
    EXPECT_EQ(current().driver.cursor_step, c.step);
    EXPECT_EQ(lit_pixels(), Pixels{});  // the cursor is gone again
  }
}

// The cursor starts at 320, 240. The second request moves it up by 1 from 319, 240; a step set
// back to 10 would give row 230, and a cursor set back to the middle column 320.
TEST(DeviceRequest, KeepsTheCursorAndItsStepFromOneRequestToTheNext) {
  open_on(Profile::vga, false);
  DeviceInput input;
  push_keys({ESCAPE, LEFT, SPACE});
  expect_point(run({.locator = true}), {319, 240});
  push_keys({UP, SPACE});
  expect_point(run({.locator = true}), {319, 239});
}

// The queued keys include Space and Enter, which end other kinds of request. The answer must be
// the place of the press, 100, 200, and not that of the release, 300, 50.
TEST(DeviceRequest, WithAMouseAndOnlyALocatorWantedTheKeyboardIsNotRead) {
  open_vga();
  DeviceInput input;
  push_keys({'a', LEFT, SPACE, ENTER});
  input.click_and_move(100, 200, 300, 50, 10);
  expect_point(run({.locator = true}), {100, 200});
  EXPECT_EQ(current().driver.cursor_position.x, 100);  // the release, elsewhere, moves it no more
  EXPECT_EQ(current().driver.cursor_position.y, 200);
  // The keys are still queued, which shows that none was taken.
  EXPECT_TRUE(platform().key_waiting());
  EXPECT_FALSE(qv::platform::mouse_pointer_shown());
  int16_t x, y;
  EXPECT_EQ(platform().mouse_read(x, y), 0);  // it returned only after the release
  EXPECT_EQ(lit_pixels(), Pixels{});
}

TEST(DeviceRequest, ShowsTheMousePointerOnlyWhileALocatorIsWanted) {
  for (bool locator : {true, false}) {
    SCOPED_TRACE(locator);
    open_vga();
    DeviceInput input;
    // Enter ends the request when only text is wanted. With a locator the click may end it too;
    // the answer does not matter here, only the pointer.
    push_keys({ENTER});
    if (locator) input.click(10, 10);
    run({.locator = locator, .text = true});
    // The pointer is looked at as of the last poll, since it is hidden again by the time the
    // request returns.
    EXPECT_EQ(input.pointer_shown_at_last_poll(), locator);
    EXPECT_FALSE(qv::platform::mouse_pointer_shown());
  }
}

// Space ends the request only when there is no mouse, a locator is wanted and no text has been
// begun; otherwise it is a character. An arrow key in a request for text alone is typed as its
// second code, so UP gives H and LEFT gives K.
TEST(DeviceRequest, GathersTypedText) {
  const struct {
    const char* name;
    bool mouse, locator;
    Keys keys;
    int16_t type;
    std::string text;
  } cases[] = {
      {"Space ends a locator request without a mouse", false, true, {SPACE}, SCREEN_POINT, ""},
      {"without a mouse Space is typed once a text is begun", false, true, typed("a") + Keys{SPACE, 'b', ENTER},
       STRING, "a b"},
      {"and Escape cancels it", false, true, typed("a") + Keys{ESCAPE}, CANCEL, ""},
      {"Enter ends it as text", false, true, typed("ab") + Keys{ENTER}, STRING, "ab"},
      {"with a mouse Space is typed", true, true, typed("a b") + Keys{ENTER}, STRING, "a b"},
      {"without a locator Space is typed", false, false, typed("a b") + Keys{ENTER}, STRING, "a b"},
      {"Enter on empty text", true, false, {ENTER}, STRING, ""},
      {"Backspace on empty text", true, false, {BACKSPACE, ENTER}, STRING, ""},
      {"Backspace takes the last character", true, false, typed("abc") + Keys{BACKSPACE, BACKSPACE, 'd', ENTER},
       STRING, "ad"},
      {"extended keys give their second code", true, false, {UP, LEFT, ENTER}, STRING, "HK"},
      {"Escape cancels, and what was typed is no answer", true, false, typed("ab") + Keys{ESCAPE}, CANCEL, ""},
      {"Escape cancels a locator request that takes text too", true, true, typed("1") + Keys{ESCAPE}, CANCEL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_on(Profile::vga, c.mouse);
    DeviceInput input;
    push_keys(c.keys);
    const InputResponse r = run({.locator = c.locator, .text = true});
    EXPECT_EQ(r.type, c.type);
    if (c.type != SCREEN_POINT) {
      EXPECT_EQ(std::string(r.text), c.text);
    } else {
      // No arrow key was pressed, so the point is the middle, where opening put the cursor.
      expect_point(r, {320, 240});
    }
    // An empty queue shows that the last key ended the request and not an earlier one.
    EXPECT_FALSE(platform().key_waiting());
  }
}

TEST(DeviceRequest, HoldsAtMost255Characters) {
  open_vga();
  DeviceInput input;
  // Of the 300 characters 255 are kept. Backspace leaves 254, y makes 255 again, and z finds no
  // room and is dropped.
  push_keys(Keys(300, 'x') + Keys{BACKSPACE, 'y', 'z', ENTER});
  const InputResponse r = run({.text = true});
  EXPECT_EQ(std::string(r.text), std::string(254, 'x') + "y");
}

// Cells are 8 pixels wide and the echo starts one cell after the prompt: "Type" at 20 ends at 52,
// so the echo is at 60. An empty prompt puts it at 28.
TEST(DeviceRequest, ErasesThePromptAndTheEchoByDrawingThemAgain) {
  const struct {
    const char* name;
    const char* prompt;
    Keys keys;
    Pixels erased;  // what the erase colour covers afterwards
  } cases[] = {
      {"prompt and echo", "Type", typed("ab") + Keys{ENTER}, text_pixels({{{20, 100}, "Type"}, {{60, 100}, "ab"}})},
      {"an empty prompt: the echo starts one cell on", "", typed("ab") + Keys{ENTER}, text_pixels({{{28, 100}, "ab"}})},
      {"backspace erases the whole echo first", "", typed("aw") + Keys{BACKSPACE, ENTER},
       text_pixels({{{28, 100}, "aw"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Erase colour 0 must leave a black screen. Colour 2 stays visible and so shows exactly which
    // pixels the erasing drew over, including the "w" that Backspace had taken away.
    for (int16_t erase : {0, 2}) {
      SCOPED_TRACE(erase);
      open_vga();
      DeviceInput input;
      push_keys(c.keys);
      run({.text = true, .prompt = c.prompt, .erase_color = erase});
      EXPECT_EQ(count_pixels(15), 0);
      EXPECT_EQ(lit_pixels(), erase ? c.erased : Pixels{});
      // Erasing is the last text drawn, so its colour is the one left in the drawing state.
      EXPECT_EQ(drawing_state().text_color, erase);
    }
  }
}

TEST(DeviceRequest, ErasesThePromptAndTheCursorOfALocatorRequest) {
  open_on(Profile::vga, false);
  DeviceInput input;
  // The cursor moves before the request ends, so both the place it left and the place it reached
  // must be clear afterwards.
  push_keys({RIGHT, SPACE});
  run({.locator = true, .prompt = "Locate point"});
  EXPECT_EQ(lit_pixels(), Pixels{});
}

// A bell would be a character on standard output, which must stay empty after a key, a click and a
// prompt.
TEST(DeviceRequest, SoundsNoBell) {
  open_vga();
  DeviceInput input;
  push_keys({'?', ENTER});
  input.click(1, 1);
  run({.locator = true, .text = true, .prompt = "Select"});
  EXPECT_EQ(qv::platform::standard_output(), "");
}

// No key or click is queued, so the request has to return without waiting for one. The answer is
// an empty string, and the prompt is not drawn.
TEST(DeviceRequest, AsksForNothingWhenNeitherFlagIsSet) {
  open_vga();
  DeviceInput input;
  const InputResponse r = run({.prompt = "Never shown"});
  EXPECT_EQ(r.type, STRING);
  EXPECT_EQ(std::string(r.text), "");
  EXPECT_EQ(lit_pixels(), Pixels{});
}

// The request puts the graphics controller back while it waits; the colour the drawing before
// it had loaded must be loaded again for the drawing after it.
TEST(DeviceRequest, DrawingAfterARequestTakesItsColourAgain) {
  open_vga();
  DeviceInput input;
  device_set_line_color(3);
  device_line({0, 10}, {20, 10});
  push_keys({ENTER});
  run({.text = true, .prompt = "Type", .prompt_color = 3});
  // The same index as before the request: a driver that still took the colour for loaded would
  // skip loading it here.
  device_set_line_color(3);
  device_line({0, 20}, {20, 20});
  // Index 3 is value 2 on a VGA, and columns 0 to 20 make 21 pixels.
  EXPECT_EQ(count_pixels(2, 0, 20, 639, 20), 21);
  EXPECT_EQ(count_pixels(15), 0);
}
