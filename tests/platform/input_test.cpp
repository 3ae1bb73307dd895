// The keyboard queue, the mouse service, the clock and standard output.
#include <chrono>
#include <cstdint>
#include <vector>

#include "machine_fixture.hpp"

namespace qv::platform::test {
namespace {

// Drives the input services through the driver's interface, with push_key and set_mouse standing
// in for the hardware, and checks what the program would read. boot starts each scenario afresh,
// since the queue, pointer, clock and output belong to one shared machine. read_all_keys tests
// before it reads, so it stops at an empty queue, and it lists an extended key as two entries.
std::vector<int> read_all_keys() {
  std::vector<int> codes;
  while (pc().key_waiting()) codes.push_back(pc().read_key());
  return codes;
}

TEST(Keyboard, ExtendedKeysArriveAsZeroThenTheirCode) {
  boot(Profile::vga);
  // Codes from 256 up are extended keys: 328 is read as 0 and then 328 - 256 = 72, and 336 as 0
  // and then 80.
  for (int code : {int{'a'}, 328, 13, 336, 27}) push_key(code);
  EXPECT_EQ(read_all_keys(), (std::vector<int>{'a', 0, 72, 13, 0, 80, 27}));
}

TEST(Keyboard, CodesThatAreNoKeysAreNotQueued) {
  boot(Profile::vga);
  for (int code : {-1, 512, 70000}) push_key(code);
  EXPECT_FALSE(pc().key_waiting());
}

TEST(Keyboard, AResetEmptiesTheQueueAndDropsAHalfReadKey) {
  boot(Profile::vga);
  push_key(331);
  push_key('x');
  // Reads just the leading 0 of 331, so its second half, 75, and the x are both still pending when
  // the machine is reset.
  ASSERT_EQ(pc().read_key(), 0);
  boot(Profile::vga);
  EXPECT_FALSE(pc().key_waiting());
}

TEST(Mouse, ResetAnswersOnlyWhenADriverIsInstalled) {
  boot(Profile::vga, false);
  EXPECT_EQ(pc().mouse_reset(), 0);
  // Even a pressed button must read as 0 while no driver is installed.
  set_mouse(5, 6, 1);
  int16_t x = -7, y = -7;
  EXPECT_EQ(pc().mouse_read(x, y), 0);
  pc().mouse_show();
  EXPECT_FALSE(mouse_pointer_shown());

  boot(Profile::vga, true);
  pc().set_video_mode(0x12);
  EXPECT_NE(pc().mouse_reset(), 0);
  EXPECT_EQ(pc().mouse_read(x, y), 0);
  EXPECT_EQ(x, 320);  // the reset centres the pointer
  EXPECT_EQ(y, 240);
}

TEST(Mouse, ReadGivesButtonsAndAPositionOnTheScreen) {
  boot(Profile::ega);
  pc().set_video_mode(0x10);
  pc().mouse_reset();
  struct Case {
    int x, y, buttons;
    int16_t read_x, read_y;
  };
  // The screen is 640 by 350, so positions are clamped to 0..639 and 0..349: (-5, 400) reads as
  // (0, 349). Buttons are bits, and 3 means both are down.
  for (const Case& c : {Case{10, 20, 1, 10, 20}, Case{639, 349, 2, 639, 349},
                        Case{-5, 400, 0, 0, 349}, Case{700, -1, 3, 639, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    set_mouse(c.x, c.y, c.buttons);
    int16_t x = 0, y = 0;
    EXPECT_EQ(pc().mouse_read(x, y), c.buttons);
    EXPECT_EQ(x, c.read_x);
    EXPECT_EQ(y, c.read_y);
  }
}

// The calls behave like a depth that a reset puts at -1, that shows the pointer at 0 and never
// rises above it. Two hides after the capped second show lead to -2, so two shows are needed to
// bring the pointer back.
TEST(Mouse, ThePointerIsShownWhileShowsBalanceHides) {
  boot(Profile::vga);
  pc().mouse_reset();
  EXPECT_FALSE(mouse_pointer_shown());
  pc().mouse_show();
  EXPECT_TRUE(mouse_pointer_shown());
  pc().mouse_show();  // no deeper than shown
  pc().mouse_hide();
  EXPECT_FALSE(mouse_pointer_shown());
  pc().mouse_hide();
  pc().mouse_show();
  EXPECT_FALSE(mouse_pointer_shown());
  pc().mouse_show();
  EXPECT_TRUE(mouse_pointer_shown());
  pc().mouse_reset();
  EXPECT_FALSE(mouse_pointer_shown());
}

TEST(Clock, TheVirtualClockAdvancesOneSecondPerRead) {
  boot(Profile::vga);
  // The starting value is left open; only the step from one read to the next is checked.
  const int64_t first = pc().clock_seconds();
  EXPECT_EQ(pc().clock_seconds(), first + 1);
  EXPECT_EQ(pc().clock_seconds(), first + 2);
}

TEST(Clock, TheRealClockFollowsTheTimeOfDay) {
  MachineOptions options;
  options.virtual_clock = false;
  reset_machine(options);
  using namespace std::chrono;
  // Taken before the machine's clock is read, so it is a lower bound; the two seconds above it
  // allow for a slow run.
  const int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  const int64_t read = pc().clock_seconds();
  EXPECT_GE(read, now);
  EXPECT_LE(read, now + 2);
  // Two reads in a row may straddle one change of second.
  EXPECT_LE(pc().clock_seconds() - read, 1);
}

TEST(StandardOutput, KeepsACopyUntilTheNextReset) {
  boot(Profile::vga);
  pc().write_stdout("\a");
  pc().write_stdout("Cannot open Pictor error file\n");
  // A null text adds nothing, and the pieces are joined without separators.
  pc().write_stdout(nullptr);
  EXPECT_EQ(standard_output(), "\aCannot open Pictor error file\n");
  boot(Profile::vga);
  EXPECT_EQ(standard_output(), "");
}

}  // namespace
}  // namespace qv::platform::test
