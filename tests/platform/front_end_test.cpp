// The shared program options and how a headless run starts and ends.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "machine_fixture.hpp"
#include "platform/script.hpp"
#include "qv/platform.hpp"

namespace qv::platform::test {
namespace {

namespace fs = std::filesystem;

// Checks the shared option parser and the course of a headless run. The option tests call parse,
// which puts a program name in front of the arguments and ends argv with a null pointer, and take
// -1 as carry on, 0 as help printed and 2 as refused. The run tests fill options_ and hand it to
// install_front_end, which answers with the same codes. A run that gets going finishes by ending
// the process, so those tests play it inside EXPECT_EXIT and look at the exit status, stderr and
// the screenshot file.
int parse(std::vector<std::string> args, FrontEndOptions& options, const ProgramSyntax& syntax = {}) {
  // The name goes in before the pointers are taken: argv points into the strings of args, and a
  // later insertion could leave those pointers dangling.
  args.insert(args.begin(), "/usr/bin/qv");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return parse_front_end_options(static_cast<int>(args.size()), argv.data(), options, syntax);
}

// One option that takes a value, at most one operand, and the text the usage must show for them.
const ProgramSyntax DRAWING_SYNTAX{{"--export"}, 1, "[--export FILE.svg] [DRAWING.qvd]"};

TEST(FrontEndOptions, SetTheMachineAndTheFrontEnd) {
  FrontEndOptions o;
  // Values come both as the next argument and after an equals sign. --as-seen passes here beside
  // --headless because a screenshot is asked for too; without one the pair is refused below.
  ASSERT_EQ(parse({"--adapter", "hercules", "--no-mouse", "--scale", "3", "--script", "s.qvs",
                   "--headless", "--screenshot=o.png", "--aspect", "4:3", "--as-seen"},
                  o),
            -1);
  EXPECT_EQ(o.machine.profile, Profile::hercules);
  EXPECT_FALSE(o.machine.mouse);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.script, "s.qvs");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshot, "o.png");
  EXPECT_EQ(o.aspect, Aspect::monitor);
  EXPECT_TRUE(o.as_seen);

  FrontEndOptions defaults;
  ASSERT_EQ(parse({"--adapter=cga-bw"}, defaults), -1);
  EXPECT_EQ(defaults.machine.profile, Profile::cga_bw);
  EXPECT_TRUE(defaults.machine.mouse);
  EXPECT_EQ(defaults.scale, 1);
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.aspect, Aspect::true_proportions);
  EXPECT_FALSE(defaults.as_seen);
}

TEST(FrontEndOptions, HelpPrintsTheUsageAndEndsWithZero) {
  FrontEndOptions o;
  testing::internal::CaptureStdout();
  EXPECT_EQ(parse({"--help"}, o), 0);
  // rfind from position 0 can match only at the very start, so a result of 0 means that the output
  // begins with this text.
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("usage: qv [--adapter", 0), 0u);
}

TEST(FrontEndOptions, BadOptionsEndWithTwoAndSayWhy) {
  // The refusals cover values outside the accepted set, missing or empty values, a value on a flag
  // that takes none, an unknown option and an operand where the default syntax allows none. Two
  // entries are wrong only in combination: --screenshot without --headless, and --as-seen with
  // --headless but no screenshot.
  const std::vector<std::vector<std::string>> bad = {
      {"--adapter", "xga"}, {"--adapter"},       {"--scale", "0"},   {"--scale", "9"},
      {"--scale", "2x"},    {"--scale="},        {"--bogus"},        {"--headless=yes"},
      {"file.qvs"},         {"--screenshot", "a.png"}, {"--script=", "--headless"},
      {"--screenshot", "", "--headless"}, {"--aspect", "16:9"}, {"--aspect"}, {"--as-seen", "--headless"},
      {"--as-seen=yes"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    FrontEndOptions o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(args, o), 2);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("qv: ", 0), 0u) << message;
    EXPECT_NE(message.find("usage:"), std::string::npos);
  }
}

TEST(FrontEndOptions, HandTheProgramTheArgumentsItsSyntaxNames) {
  FrontEndOptions o;
  ASSERT_EQ(parse({"--headless", "d.qvd", "--export=b.svg"}, o, DRAWING_SYNTAX), -1);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.program.operands, std::vector<std::string>{"d.qvd"});
  EXPECT_EQ(o.program.options, (std::map<std::string, std::string>{{"--export", "b.svg"}}));

  // A second --export would silently replace the first.
  const std::vector<std::vector<std::string>> bad = {{"a.qvd", "b.qvd"}, {"--export"},          {"--export="},
                                                     {"--export", ""},   {"--exported", "a.svg"},
                                                     {"--export", "a.svg", "--export=b.svg"}};
  for (const auto& args : bad) {
    // The last argument tells the cases apart; the first is a bare --export in three of them.
    SCOPED_TRACE(args.back());
    FrontEndOptions refused;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(args, refused, DRAWING_SYNTAX), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[--export FILE.svg] [DRAWING.qvd]"), std::string::npos);
  }

  FrontEndOptions help;
  testing::internal::CaptureStdout();
  EXPECT_EQ(parse({"--help"}, help, DRAWING_SYNTAX), 0);
  const std::string usage = testing::internal::GetCapturedStdout();
  // The help text must join the shared options with those the program's own syntax adds.
  EXPECT_NE(usage.find("[--screenshot FILE.png]"), std::string::npos) << usage;
  EXPECT_NE(usage.find("[--export FILE.svg] [DRAWING.qvd]"), std::string::npos) << usage;
}

// Gives each test its own directory and options for a headless run that saves its screenshot
// there. With googletest's default death test style the child is a fork that inherits dir_, so the
// parent can look for end.png afterwards; a child started afresh would have another process id and
// so another directory.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-run-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    options_.headless = true;
    options_.screenshot = (dir_ / "end.png").string();
  }
  void TearDown() override {
    // The machine is shared by the whole process, so a feed left attached would reach the next
    // test.
    machine().set_feed(nullptr);
    fs::remove_all(dir_);
  }
  void write_script(const std::string& text) {
    options_.script = (dir_ / "s.qvs").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before anything reads it.
    std::ofstream(options_.script) << text;
  }
  // The program under the front end: a graphics screen, then nothing but waiting for a click.
  [[noreturn]] void run(void (*exit_handler)(int) = nullptr) {
    // No test expects status 9, so a refused installation cannot pass for a normal end.
    if (install_front_end(options_, nullptr, nullptr) != -1) std::exit(9);
    set_exit_handler(exit_handler);
    pc().set_video_mode(0x12);
    pc().mouse_reset();
    // The loop has no way out of its own: the process must be ended from inside mouse_read.
    for (;;) {
      int16_t x, y;
      pc().mouse_read(x, y);
    }
  }
  fs::path dir_;
  FrontEndOptions options_;
};

// EXPECT_EXIT matches its pattern against the child's stderr, so the handler prints there to prove
// that it ran and which status it was given.
void announce_exit(int status) { std::fprintf(stderr, "exit handler %d\n", status); }

TEST_F(HeadlessRun, EndsWithTheScreenshotAndZeroWhenTheScriptIsUsedUp) {
  write_script("click 1 1\nclick 2 2\n");
  EXPECT_EXIT(run(announce_exit), testing::ExitedWithCode(0), "exit handler 0");
  EXPECT_TRUE(fs::exists(dir_ / "end.png"));
}

// nullptr is neither kind of handler: it takes away the one set, which then changes nothing.
TEST_F(HeadlessRun, AnExitHandlerSetToNullptrIsGone) {
  write_script("click 1 1\n");
  // The handler's 7 differs from the expected 0, so that the two outcomes can be told apart.
  EXPECT_EXIT(
      {
        if (install_front_end(options_, nullptr, nullptr) != -1) std::exit(9);
        set_exit_handler(+[](int) { return 7; });
        set_exit_handler(nullptr);
        pc().set_video_mode(0x12);
        pc().mouse_reset();
        for (int16_t x, y;;) pc().mouse_read(x, y);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(HeadlessRun, WithoutAScriptEndsAtTheFirstWait) {
  // options_.script is still empty, so the first mouse_read has no input to come; that counts as a
  // normal end and the screenshot is still taken.
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(dir_ / "end.png"));
}

TEST_F(HeadlessRun, InputTheProgramNeverReadsEndsWithThree) {
  write_script("\n\ntype 42\n");
  EXPECT_EXIT(run(announce_exit), testing::ExitedWithCode(3),
              "s\\.qvs:3: the keys were never read.*\nexit handler 3");
  EXPECT_FALSE(fs::exists(dir_ / "end.png"));
}

TEST_F(HeadlessRun, ABadOrMissingScriptIsRefusedBeforeTheRun) {
  write_script("click 1 1\nwait 3\n");
  testing::internal::CaptureStderr();
  // A refusal returns 2 instead of ending the process, so no child is needed here.
  EXPECT_EQ(install_front_end(options_, nullptr, nullptr), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("s.qvs:2: unknown command \"wait\""), std::string::npos);

  // A device such as /dev/zero would be read for ever: only regular files and pipes are scripts.
  std::ofstream(dir_ / "long.qvs") << "key a\n" << std::string(MAX_SCRIPT_LINE + 1, '#') << "\n";
  const struct {
    fs::path script;
    std::string said;
  } refused[] = {
      {dir_ / "absent.qvs", "absent.qvs: cannot read the script: No such file or directory\n"},
      {dir_, ": cannot read the script: not a regular file or a pipe\n"},
      {"/dev/zero", "/dev/zero: cannot read the script: not a regular file or a pipe\n"},
      {dir_ / "long.qvs", "long.qvs:2: a line longer than 4096 characters\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.script);
    options_.script = c.script.string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(install_front_end(options_, nullptr, nullptr), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    // Only the end of the message is compared, because the temporary directory's path in front of
    // it varies. The min keeps substr in range when the message is shorter than the expected text.
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), c.said.size())), c.said);
  }
}

TEST_F(HeadlessRun, TheMachineIsTheOneTheOptionsChoose) {
  options_.machine.profile = Profile::cga;
  options_.machine.mouse = false;
  // Asked for as false so that the true checked below can only come from install_front_end.
  options_.machine.virtual_clock = false;
  ASSERT_EQ(install_front_end(options_, nullptr, nullptr), -1);
  EXPECT_EQ(machine_options().profile, Profile::cga);
  EXPECT_FALSE(machine_options().mouse);
  EXPECT_TRUE(machine_options().virtual_clock);  // headless runs never wait on real seconds
}

}  // namespace
}  // namespace qv::platform::test
