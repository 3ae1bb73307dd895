// Script commands: how they parse and how they reach a program that polls.
#include <filesystem>
#include <string>
#include <vector>

#include "script_fixture.hpp"

namespace qv::platform::test {
namespace {

namespace fs = std::filesystem;

// The first line ends in CR LF and the others in LF, so both endings have to parse.
TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  const std::string text =
      "# a session\r\n"
      "\n"
      "click 10 20\n"
      "  click-ndc 0.5 0.25\n"
      "key Enter\n"
      "key backspace\n"
      "key a\n"
      "key #\n"
      "key 65\n"
      "key Up\n"
      "key F1\n"
      "key f8\n"
      "key F10\n"
      "key F11\n"
      "key F12\n"
      "type hi there\n"
      "screenshot out.png\n"
      "dump\n";
  std::vector<ScriptCommand> c;
  ScriptError error;
  ASSERT_TRUE(parse_script(text, c, error)) << error.message;
  // Eighteen lines less the comment and the blank one leave 16 commands.
  ASSERT_EQ(c.size(), 16u);
  EXPECT_EQ(c[0].kind, ScriptCommand::click);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].x, 10);
  EXPECT_EQ(c[0].y, 20);
  EXPECT_EQ(c[1].kind, ScriptCommand::click_ndc);
  EXPECT_EQ(c[1].x, 0.5);
  EXPECT_EQ(c[1].y, 0.25);
  // Function keys give their extended scan codes.
  const std::vector<std::vector<int>> keys = {{13}, {8}, {'a'}, {'#'}, {65}, {328}, {315}, {322}, {324}, {389}, {390}};
  // c[2] to c[12] are the key commands. A # after "key" is a key, not a comment, and 65 is taken
  // as a code, not as two digits. An extended key is 256 plus its scan code, as read_key_code
  // builds it: Up is 256 + 72 = 328.
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(c[2 + i].kind, ScriptCommand::keys);
    EXPECT_EQ(c[2 + i].codes, keys[i]) << "line " << c[2 + i].line;
  }
  EXPECT_EQ(c[13].codes, (std::vector<int>{'h', 'i', ' ', 't', 'h', 'e', 'r', 'e'}));
  EXPECT_EQ(c[14].kind, ScriptCommand::screenshot);
  EXPECT_EQ(c[14].file, "out.png");
  EXPECT_EQ(c[15].kind, ScriptCommand::dump);
}

// Several of these sit just past a limit: key 256, F0 and F13, idle 86401. Others have one word
// too many or too few.
TEST(ScriptParse, ABadLineIsReportedWithItsNumber) {
  const char* bad[] = {"clik 1 2",     "click 1",       "click a b",         "click 1 2 3",
                       "click 1.5 2",  "click-ndc x 0", "click-ndc 0.1 nan", "key",
                       "key Foo",      "key 00",        "key 512",           "key 256",
                       "key F0",       "key F13",       "key F1x",           "key a b",
                       "type",         "screenshot",    "screenshot a b",    "screenshot a as-seen b",
                       "click-on",     "click-on   ",   "dump now",          "move 1",
                       "move 1.5 2",   "wheel 1 2",     "wheel left 1 2",    "wheel up 1",
                       "wheel up a 2", "idle",          "idle -1",           "idle 1.5",
                       "idle 86401",   "idle 1 2"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::vector<ScriptCommand> c;
    ScriptError error;
    // The bad line stands third, after a comment and a good command and before another good one,
    // so the parse must fail as a whole and still count the comment in the line number.
    EXPECT_FALSE(parse_script(std::string("# first\nkey a\n") + line + "\nkey b\n", c, error));
    EXPECT_EQ(error.line, 3);
    EXPECT_FALSE(error.message.empty());
  }
}

// The name after click-on is the rest of the line: spaces around it are dropped, those inside it
// and the digit stay.
TEST(ScriptParse, AClickOnKeepsTheWholeNameAndAScreenshotMayBeAsSeen) {
  std::vector<ScriptCommand> c;
  ScriptError error;
  ASSERT_TRUE(parse_script("click-on   Tan 2 Arcs \nscreenshot a.png as-seen\nscreenshot b.png\n", c, error))
      << error.message;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].kind, ScriptCommand::click_on);
  // A click-on keeps its name in the same field in which a screenshot keeps its path.
  EXPECT_EQ(c[0].file, "Tan 2 Arcs");
  EXPECT_TRUE(c[1].as_seen);
  EXPECT_EQ(c[1].file, "a.png");
  EXPECT_FALSE(c[2].as_seen);
}

// Boots a VGA with a mouse in mode 0x12, 640 by 480. A test that boots again has to set the mode
// itself, and reset the mouse if it reads it.
class ScriptOnVga : public ScriptRun {
 protected:
  void SetUp() override {
    boot(Profile::vga);
    pc().set_video_mode(0x12);
    pc().mouse_reset();
  }
};

// The release is read at the place of the press. Only after both reads may the run end, with
// status 0 and no message.
TEST_F(ScriptOnVga, AClickIsAPressOnOneReadAndAReleaseOnTheNext) {
  start("click 100 200\n");
  int16_t x = 0, y = 0;
  EXPECT_EQ(mouse(x, y), 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(mouse(x, y), 0);
  EXPECT_EQ(x, 100);
  const Ended end = until_end([] { mouse(); });
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.message, "");
}

TEST_F(ScriptOnVga, KeysArriveAtKeyTestsOneCommandAtATime) {
  start("key Up\ntype ab\nkey 13\n");
  std::vector<int> codes;
  // Reads a key only after key_test has said that one waits, so the order of the codes is the
  // order in which the commands were fed.
  const Ended end = until_end([&] {
    if (key_test()) codes.push_back(read_key_code());
  });
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(codes, (std::vector<int>{328, 'a', 'b', 13}));
}

// The click waits for a mouse read that never comes. The feed must give up by itself: if it did
// not, until_end would stop after 10000 polls and return -1.
TEST_F(ScriptOnVga, AClickWhileOnlyTheKeyboardIsReadStopsTheRun) {
  start("key a\nclick 5 5\n");
  const Ended end = until_end([] {
    if (key_test()) read_key_code();
  });
  EXPECT_EQ(end.status, 3);
  // rfind from position 0 tests for a prefix. The line named is that of the command left waiting,
  // not of the last one that was read.
  EXPECT_EQ(end.message.rfind("test.qvs:2: ", 0), 0u) << end.message;
}

TEST_F(ScriptOnVga, KeysWhileOnlyTheMouseIsReadStopTheRun) {
  start("click 1 1\ntype 12\n");
  const Ended end = until_end([] { mouse(); });
  EXPECT_EQ(end.status, 3);
  EXPECT_EQ(end.message.rfind("test.qvs:2: ", 0), 0u) << end.message;
}

TEST_F(ScriptOnVga, KeysQueuedBesideTheScriptAfterItsClickStopTheRunToo) {
  start("click 1 1\n");
  // These two reads take the press and the release, so the script has nothing left when the key is
  // pushed past it.
  mouse();
  mouse();
  push_key('x');
  const Ended end = until_end([] { mouse(); });
  EXPECT_EQ(end.status, 3);
  EXPECT_NE(end.message.find("the keys were never read"), std::string::npos) << end.message;
}

TEST_F(ScriptOnVga, AClickNeedsAMouse) {
  boot(Profile::vga, false);
  pc().set_video_mode(0x12);
  start("click 1 1\n");
  const Ended end = until_end([] { key_test(); });
  EXPECT_EQ(end.status, 3);
}

// A move and a wheel turn are mouse input with no button down: the next mouse read sees the
// pointer there (and the wheel's steps), and the next command waits for a later poll.
TEST_F(ScriptOnVga, AMoveAndAWheelTurnReachTheNextMouseRead) {
  start("move 30 40\nwheel down 50 60\nwheel up 50 60\nwheel up 50 60\n");
  int16_t x = 0, y = 0;
  EXPECT_EQ(mouse(x, y), 0);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // The move alone leaves no wheel steps behind.
  EXPECT_EQ(pc().mouse_wheel(), 0);
  std::vector<int> steps;
  // The mouse is read before the wheel in each poll, as the steps come with that read. Polls
  // without a turn add nothing to the list.
  const Ended end = until_end([&] {
    mouse(x, y);
    if (const int16_t turned = pc().mouse_wheel()) steps.push_back(turned);
  });
  EXPECT_EQ(end.status, 0) << end.message;
  // Two turns up in a row arrive as two steps of 1, not as one of 2, because each command waits
  // for its own poll.
  EXPECT_EQ(steps, (std::vector<int>{-1, 1, 1}));
  EXPECT_EQ(x, 50);
}

TEST_F(ScriptOnVga, AMoveWhileOnlyTheKeyboardIsReadStopsTheRun) {
  start("key a\nmove 5 5\n");
  const Ended end = until_end([] {
    if (key_test()) read_key_code();
  });
  EXPECT_EQ(end.status, 3);
  EXPECT_NE(end.message.find("test.qvs:2: the mouse input was never read"), std::string::npos) << end.message;
}

// The polling of a request for a point or a text, with a mouse, as the driver does it.
struct Answer {
  // Tells a request ended by the button from one ended by Enter, which leaves it false.
  bool clicked = false;
  int16_t x = 0, y = 0;
  std::string text;
};

// Polls the mouse, the keyboard or both until a press or Enter (13) ends the request. Enter is not
// added to the text.
Answer request(bool locator, bool text) {
  Answer a;
  for (bool done = false; !done;) {
    if (locator && mouse(a.x, a.y) != 0) done = a.clicked = true;
    // A press ends the loop before the keyboard is tested, so keys meant for the next request stay
    // where they are.
    if (!text || done || !key_test()) continue;
    const int code = read_key_code();
    if (code == 13) done = true;
    else a.text += static_cast<char>(code);
  }
  // Waits for the button to be up, so that one press cannot answer two requests. This reads the
  // mouse even when Enter ended the request.
  if (locator) {
    int16_t x, y;
    while (mouse(x, y) != 0) {
    }
  }
  return a;
}

TEST_F(ScriptOnVga, ASessionOfPointAndTextRequestsRunsToItsEnd) {
  start("click 10 20\ntype 2.5\nkey Enter\nclick 30 40\nclick 50 60\ntype x\nkey Enter\n");
  std::vector<std::string> seen;
  // The answers are stored before the last request, so they are still there when Ended is thrown
  // out of a later poll. The x and Enter that follow the third click are left for that last
  // request.
  const Ended end = until_end([&] {
    const Answer first = request(true, false);
    const Answer second = request(false, true);
    const Answer third = request(true, true);
    const Answer fourth = request(true, true);
    seen = {std::to_string(first.x) + "," + std::to_string(first.y), second.text,
            std::to_string(third.x) + "," + std::to_string(third.y),
            std::to_string(fourth.x) + "," + std::to_string(fourth.y) + (fourth.clicked ? " click" : " " + fourth.text)};
    request(true, true);  // the script is used up here
  });
  EXPECT_EQ(end.status, 0) << end.message;
  EXPECT_EQ(seen, (std::vector<std::string>{"10,20", "2.5", "30,40", "50,60 click"}));
}

// After the Enter, the first request still reads the mouse once to see the button up. Were the
// click fed to that read, the wait would swallow it and the second request would never get its
// point.
TEST_F(ScriptOnVga, AClickAfterARequestEndedByAKeyGoesToTheNextRequest) {
  start("type 7\nkey Enter\nclick 30 40\n");
  Answer typed;
  Answer clicked;
  const Ended end = until_end([&] {
    typed = request(true, true);  // waits for the button to be up after the Enter
    clicked = request(true, false);
    request(true, false);  // the script is used up here
  });
  EXPECT_EQ(end.status, 0) << end.message;
  EXPECT_EQ(typed.text, "7");
  EXPECT_FALSE(typed.clicked);
  EXPECT_TRUE(clicked.clicked);
  EXPECT_EQ(clicked.x, 30);
  EXPECT_EQ(clicked.y, 40);
}

// On this screen x ends at 639, and an NDC y at 0.8. The values of 1e300 fit no integer, so they
// have to be refused before they are turned into pixels. A bad line ends the run with status 2,
// unread input with 3.
TEST_F(ScriptOnVga, ClicksOutsideTheScreenOrInTextModeAreBadLines) {
  for (const char* line : {"click 640 0", "click 0 -1", "click-ndc 1.01 0", "click-ndc 0 0.81",
                           "click-ndc 1e300 0", "click-ndc 0 -1e300"}) {
    SCOPED_TRACE(line);
    start(std::string(line) + "\n");
    const Ended end = until_end([] { mouse(); });
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(end.message.rfind("test.qvs:1: ", 0), 0u) << end.message;
  }
  // The same click is good in graphics; in text mode 3 it is refused.
  pc().set_video_mode(3);
  start("click 1 1\n");
  EXPECT_EQ(until_end([] { mouse(); }).status, 2);
}

TEST_F(ScriptOnVga, NdcClicksLandWhereTheDriverMapsThePoint) {
  struct Case {
    Profile profile;
    uint8_t mode;
    const char* point;
    int16_t x, y;
  };
  const Case cases[] = {{Profile::vga, 0x12, "0.5 0.4", 319, 239},
                        {Profile::vga, 0x12, "0 0", 0, 479},
                        {Profile::vga, 0x12, "1 0.8", 639, 0},
                        {Profile::ega, 0x10, "1 0.78666669", 639, 0},
                        {Profile::cga, 4, "0 0.85714287", 0, 0},
                        {Profile::hercules, 0, "1 0", 719, 347}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    boot(c.profile);
    // The Hercules is not switched by a mode number, so the 0 in its case goes unused.
    if (c.profile == Profile::hercules) hercules_graphics_on();
    else pc().set_video_mode(c.mode);
    pc().mouse_reset();
    start(std::string("click-ndc ") + c.point + "\n");
    // Starting at -1 keeps an untouched value from passing for an expected 0.
    int16_t x = -1, y = -1;
    EXPECT_EQ(mouse(x, y), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

// The program says where a name lies; a name it does not know stops the run as a bad line.
TEST_F(ScriptOnVga, AClickOnANamedPlaceLandsWhereTheProgramPutsIt) {
  ScriptFeed::Settings settings;
  settings.place = [](const std::string& name, double& x, double& y) {
    // Sets the point for unknown names too, so the refusal below rests on the returned value
    // alone. 0.5, 0.4 is the NDC point that lands at 319,239.
    x = 0.5, y = 0.4;
    return name == "the middle";
  };
  start("click-on the middle\n", settings);
  int16_t x = -1, y = -1;
  EXPECT_EQ(mouse(x, y), 1);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 239);
  start("click-on the edge\n", settings);
  const Ended end = until_end([] { mouse(); });
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.message, "test.qvs:1: nothing on the screen is called \"the edge\"");
  // Without a place function no name can be found, and the line is bad as well.
  start("click-on anything\n");
  EXPECT_EQ(until_end([] { mouse(); }).status, 2);
}

TEST_F(ScriptOnVga, ScreenshotsAndDumpsRunAtThePollAndTheRunGoesOn) {
  // The process id keeps runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("qv-script-" + std::to_string(getpid()));
  fs::create_directories(dir);
  static int dumps = 0;
  // The static is initialised only once in a process, so a repeated run of the test needs it set
  // back.
  dumps = 0;
  ScriptFeed::Settings settings;
  settings.dump = [] { return ++dumps > 0; };
  settings.final_screenshot = (dir / "last.png").string();
  start("screenshot " + (dir / "a.png").string() + "\ndump\nkey q\n", settings);
  // A single poll carries out the screenshot and the dump and goes on to the key.
  EXPECT_TRUE(key_test());
  EXPECT_TRUE(fs::exists(dir / "a.png"));
  EXPECT_EQ(dumps, 1);
  // The final screenshot is made when the run ends, not when the last command is fed.
  EXPECT_FALSE(fs::exists(dir / "last.png"));
  read_key_code();
  EXPECT_EQ(until_end([] { key_test(); }).status, 0);
  EXPECT_TRUE(fs::exists(dir / "last.png"));
  fs::remove_all(dir);
}

TEST_F(ScriptOnVga, IdleMovesTheVirtualClockOnWithoutInput) {
  const int64_t before = clock_milliseconds();
  start("idle 300\nkey q\n");
  EXPECT_TRUE(key_test());
  // idle counts seconds: 300 of them are 300000 ms. The upper bound leaves one second for what the
  // polls themselves add.
  EXPECT_GE(clock_milliseconds() - before, 300000);
  EXPECT_LT(clock_milliseconds() - before, 301000);
}

// A file that cannot be written ends the run with 1; a dump with no function set for it counts as
// a bad line, 2.
TEST_F(ScriptOnVga, AScreenshotThatCannotBeWrittenOrAMissingDumpStopsTheRun) {
  start("screenshot /nonexistent-dir/x.png\n");
  EXPECT_EQ(until_end([] { mouse(); }).status, 1);
  start("dump\n");
  EXPECT_EQ(until_end([] { mouse(); }).status, 2);
}

TEST_F(ScriptOnVga, WhenUsedUpItHandsThePollsToTheNextFeed) {
  struct Counter : InputFeed {
    int polls = 0;
    void polled(Device) override { ++polls; }
  } next;
  ScriptFeed::Settings settings;
  settings.then = &next;
  start("key x\n", settings);
  EXPECT_TRUE(key_test());
  read_key_code();
  EXPECT_FALSE(key_test());  // a poll that may still belong to the request the key ended
  EXPECT_EQ(next.polls, 0);
  EXPECT_FALSE(key_test());
  EXPECT_EQ(next.polls, 1);
  // The script puts the next feed in its own place on the machine, so later polls go there
  // directly.
  EXPECT_EQ(machine().feed(), &next);
  mouse();
  EXPECT_EQ(next.polls, 2);
  // The next feed is a local that is gone before TearDown runs, so the machine must let go of it
  // here.
  machine().set_feed(nullptr);
}

}  // namespace
}  // namespace qv::platform::test
