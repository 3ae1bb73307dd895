// The window front end in a real X server: host mouse and keys reach the virtual PC.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/platform.hpp"
#include "qv/platform.hpp"
#include "qv/window.hpp"
#include "support/virtual_display.hpp"

namespace qv::platform {
namespace {

pictor::Platform& pc() { return pictor::platform(); }

int start(std::vector<std::string> args) {
  args.insert(args.begin(), "qv");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return start_front_end(static_cast<int>(args.size()), argv.data());
}

template <typename Done>
bool poll_until(Done done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < limit) {
    if (done()) return true;
  }
  return false;
}

// Takes a waiting key into codes (an extended one as 256 + its code); whether n have come.
bool read_keys(std::vector<int>& codes, size_t n) {
  if (pc().key_waiting()) {
    const int code = pc().read_key();
    codes.push_back(code ? code : 256 + pc().read_key());
  }
  return codes.size() >= n;
}

TEST(Window, HostClicksAndKeysArriveAsModePixelsAndKeyCodes) {
  if (run_under_xvfb()) return;
  ASSERT_EQ(start({"--adapter", "ega"}), -1);
  pc().set_video_mode(0x10);
  ASSERT_NE(pc().mouse_reset(), 0);
  pc().mouse_show();
  // The EGA's 640 x 350 pixels fill a 640 x 504 window in true proportions: window row 252 is
  // screen row 175.
  std::system("(xdotool search --sync --onlyvisible --name '^QV$' windowfocus --sync %1 "
              "mousemove --window %1 320 252 sleep 0.3 click 1 sleep 0.3 "
              "type ab; xdotool key Return BackSpace Up) >/dev/null 2>&1 &");
  int16_t x = -1, y = -1;
  ASSERT_TRUE(poll_until([&] { return pc().mouse_read(x, y) == 1; }));
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  ASSERT_TRUE(poll_until([&] { return pc().mouse_read(x, y) == 0; }));
  std::vector<int> codes;
  ASSERT_TRUE(poll_until([&] { return read_keys(codes, 5); }));
  EXPECT_EQ(codes, (std::vector<int>{'a', 'b', 13, 8, 328}));
  pc().mouse_hide();
  pc().key_waiting();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

SDL_Event button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

void push_click(int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e = button(type, x, y);
    SDL_PushEvent(&e);
  }
}

// A request for a point or a text tests the keyboard between its mouse reads: a press and its
// release that are both waiting must reach two mouse reads, whichever poll takes them in.
TEST(Window, AQuickClickIsAPressOnOneMouseReadAndAReleaseOnALaterOne) {
  if (run_under_xvfb()) return;
  // At 4:3 the VGA's pixels are the window's.
  ASSERT_EQ(start({"--aspect", "4:3"}), -1);
  pc().set_video_mode(0x12);
  ASSERT_NE(pc().mouse_reset(), 0);
  for (const bool key_test_first : {false, true}) {
    SCOPED_TRACE(key_test_first ? "a key test first" : "a mouse read first");
    push_click(200, 100);
    if (key_test_first) {
      EXPECT_FALSE(pc().key_waiting());
    }
    int16_t x = -1, y = -1;
    EXPECT_EQ(pc().mouse_read(x, y), 1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    EXPECT_FALSE(pc().key_waiting());
    EXPECT_EQ(pc().mouse_read(x, y), 0);
  }
}

// A request for a text alone never reads the mouse: a click then is lost, and must not hold
// back the keys typed after it.
TEST(Window, KeysTypedAfterAClickTheProgramDoesNotReadStillArrive) {
  if (run_under_xvfb()) return;
  ASSERT_EQ(start({}), -1);
  pc().set_video_mode(0x12);
  ASSERT_NE(pc().mouse_reset(), 0);
  push_click(10, 10);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&enter);
  ASSERT_TRUE(poll_until([] { return pc().key_waiting(); }));
  EXPECT_EQ(pc().read_key(), 13);
}

TEST(Window, FunctionKeysGiveTheirExtendedCodes) {
  if (run_under_xvfb()) return;
  ASSERT_EQ(start({}), -1);
  pc().set_video_mode(0x12);
  for (SDL_Keycode key : {SDLK_F1, SDLK_F8, SDLK_F10, SDLK_F11, SDLK_F12}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  std::vector<int> codes;
  ASSERT_TRUE(poll_until([&] { return read_keys(codes, 5); }));
  EXPECT_EQ(codes, (std::vector<int>{315, 322, 324, 389, 390}));
}

void announce_exit(int status) { std::fprintf(stderr, "closed with %d\n", status); }

TEST(Window, ClosingTheWindowEndsTheRunThroughTheExitHandler) {
  if (run_under_xvfb()) return;
  // A fresh process: a fork of one that has opened a window inherits its driver's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (start({}) != -1) std::exit(9);
        set_exit_handler(announce_exit);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        for (;;) pc().key_waiting();
      },
      testing::ExitedWithCode(0), "closed with 0");
}

}  // namespace
}  // namespace qv::platform
