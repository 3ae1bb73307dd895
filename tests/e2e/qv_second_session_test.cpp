// What keeps work across runs: the lock that tells a second qv the drawing is open in a first,
// and the recovery file written while changes are not saved, offered back after a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

namespace fs = std::filesystem;

const std::string DRAWING = "QV drawing 1\nstructure \"S1\"\ncircle 0 2 0 1 1 0 0 5\nend\n";
const std::string A_POINT = "click-on Points\nclick-on Coordinate\ntype 1,2\nkey Enter\n";

// A drawing of 10,001 markers: one more than a step may change without a recovery file first.
void write_large_drawing(const char* path) {
  std::ofstream large(path);
  large << "QV drawing 1\nstructure \"S1\"\n";
  for (int i = 0; i < 10001; ++i) large << "marker " << i << " 2 0 1 1 0 " << i % 100 << " " << i / 100 << "\n";
  large << "end\n";
}

// qv running headless on a drawing (none: untitled), its script written to it as the test goes.
class RunningQv {
 public:
  explicit RunningQv(const char* drawing = "d.qvd") {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(ends[0], 0);
      ::close(ends[0]);
      ::close(ends[1]);
      const int quiet = ::open("first-err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(quiet, 2);
      ::execl(QV_PROGRAM, QV_PROGRAM, "--headless", "--script", "/dev/stdin", *drawing ? drawing : nullptr, nullptr);
      ::_exit(127);
    }
    ::close(ends[0]);
    script_ = ends[1];
  }
  ~RunningQv() {
    if (script_ >= 0) ::close(script_);
    if (pid_ > 0) ::kill(pid_, SIGKILL), ::waitpid(pid_, nullptr, 0);
  }
  void feed(const std::string& lines) const { ASSERT_EQ(::write(script_, lines.data(), lines.size()), ssize_t(lines.size())); }
  // The run ended as a crash ends it, with nothing saved.
  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int script_ = -1;
};

// Waits up to ten seconds for what should come.
template <typename Condition>
bool comes(Condition condition) {
  for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

bool locked_by_another(const char* path) {
  const int file = ::open(path, O_RDONLY);
  const bool locked = ::flock(file, LOCK_EX | LOCK_NB) != 0;
  ::close(file);
  return locked;
}

TEST(QvSecondSession, ASecondQvOnTheSameDrawingOffersItReadOnlyAndNeverSavesOverIt) {
  TemporaryDirectory directory;
  std::ofstream("d.qvd") << DRAWING;
  RunningQv first;
  ASSERT_TRUE(comes([] { return locked_by_another("d.qvd"); })) << "the first qv locks its drawing";

  Session declined;
  declined.screenshot("asked.png").enter("n");
  Session::Run run = declined.run("", "d.qvd");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("asked.png"), "Open in another qv: open it read-only (Save as only)? (y/n)");

  // Read-only: Exit asks for another name, and Exit again leaves the drawing as it was.
  Session read_only;
  read_only.enter("y").choose("Points").coordinate({1, 1}).choose("Return").choose("Exit");
  read_only.screenshot("exit.png").choose("Exit");
  run = read_only.run("", "d.qvd");
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_EQ(prompt_line("exit.png"), "Not saved: its file is open in another qv. Path, or Exit to\ndiscard:");
  EXPECT_EQ(file_text("d.qvd"), DRAWING);

  first.kill();
  EXPECT_FALSE(locked_by_another("d.qvd"));
}

// Five minutes of the machine's clock with changes not saved write the recovery file; a run
// that then dies leaves it, and the next run offers it back and removes it once saved.
TEST(QvSecondSession, WorkNotSavedIsRecoveredAfterACrash) {
  TemporaryDirectory directory;
  std::ofstream("d.qvd") << DRAWING;
  {
    RunningQv crashing;
    crashing.feed(A_POINT + "idle 300\nkey Escape\n");
    ASSERT_TRUE(comes([] { return fs::exists(".d.qvd.autosave"); }));
    crashing.kill();
  }
  EXPECT_EQ(file_text("d.qvd"), DRAWING);
  Session s;
  s.screenshot("offered.png").enter("y").dump().choose("Exit");
  const Session::Run run = s.run("", "d.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("offered.png"), "Work not saved is kept in .d.qvd.autosave: recover it?\n(y/n)");
  EXPECT_EQ(run.drawing().size(), 2u) << "the circle and the point";
  EXPECT_NE(file_text("d.qvd").find("marker 1 "), std::string::npos);
  EXPECT_FALSE(fs::exists(".d.qvd.autosave"));
}

// Less than five minutes writes nothing; a command about to change more than 10,000 elements
// writes the recovery file first.
TEST(QvSecondSession, ACommandThatChangesAVeryLargeDrawingIsPrecededByARecoveryFile) {
  TemporaryDirectory directory;
  write_large_drawing("d.qvd");
  RunningQv crashing;
  crashing.feed(A_POINT + "idle 200\nkey Escape\nscreenshot before.png\n");
  ASSERT_TRUE(comes([] { return fs::exists("before.png"); }));
  EXPECT_FALSE(fs::exists(".d.qvd.autosave"));
  crashing.feed("click-on CLEAR\ntype y\nkey Enter\n");
  ASSERT_TRUE(comes([] { return fs::exists(".d.qvd.autosave"); }));
  crashing.kill();
  EXPECT_NE(file_text(".d.qvd.autosave").find("marker 10001 "), std::string::npos);
}

// New, answering that the changes are not to be saved, discards them: their recovery file goes.
TEST(QvSecondSession, ChangesGivenUpForANewDrawingTakeTheirRecoveryFileAlong) {
  TemporaryDirectory directory;
  std::ofstream("d.qvd") << DRAWING;
  RunningQv running;
  running.feed(A_POINT + "idle 300\nkey Escape\n");
  ASSERT_TRUE(comes([] { return fs::exists(".d.qvd.autosave"); }));
  running.feed("type new\nkey Enter\ntype n\nkey Enter\nscreenshot new.png\n");
  ASSERT_TRUE(comes([] { return fs::exists("new.png"); }));
  EXPECT_FALSE(fs::exists(".d.qvd.autosave"));
  EXPECT_EQ(file_text("d.qvd"), DRAWING);
}

// A drawing of 10,001 markers and one more point: erasing them all, undoing that and redoing it
// each write the recovery file first, with the drawing as it was before.
TEST(QvSecondSession, UndoAndRedoOfAVeryLargeStepArePrecededByARecoveryFile) {
  TemporaryDirectory directory;
  write_large_drawing("d.qvd");
  RunningQv crashing;
  const auto written = [] { return fs::exists(".d.qvd.autosave"); };
  crashing.feed(A_POINT + "key Escape\ntype erase\nkey Enter\ntype all\nkey Enter\nkey Enter\nkey Escape\n");
  ASSERT_TRUE(comes(written)) << "before the erase";
  EXPECT_NE(file_text(".d.qvd.autosave").find("marker 10001 "), std::string::npos);
  fs::remove(".d.qvd.autosave");
  crashing.feed("key Ctrl+Z\n");
  ASSERT_TRUE(comes(written)) << "before the undo";
  EXPECT_EQ(file_text(".d.qvd.autosave").find("marker "), std::string::npos) << "all erased";
  fs::remove(".d.qvd.autosave");
  crashing.feed("key Ctrl+Y\n");
  ASSERT_TRUE(comes(written)) << "before the redo";
  EXPECT_NE(file_text(".d.qvd.autosave").find("marker 10001 "), std::string::npos);
  crashing.kill();
}

// The untitled drawings' recovery files in the state folder the test directory gives (not the
// temporary files they are written through).
std::vector<fs::path> untitled_recoveries() {
  std::vector<fs::path> found;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator("state/qv", error)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("untitled-") && name.ends_with(".qvd.autosave")) found.push_back(e.path());
  }
  return found;
}

// An untitled drawing's work goes to the user's state folder, under a name of that session;
// the next untitled start offers it, and saving it removes it.
TEST(QvSecondSession, UntitledWorkIsRecoveredFromTheStateFolderAfterACrash) {
  TemporaryDirectory directory;
  {
    RunningQv crashing("");
    crashing.feed(A_POINT + "idle 300\nkey Escape\n");
    ASSERT_TRUE(comes([] { return !untitled_recoveries().empty(); }));
    crashing.kill();
  }
  ASSERT_EQ(untitled_recoveries().size(), 1u);
  EXPECT_EQ(fs::status("state/qv").permissions() & fs::perms::all, fs::perms::owner_all);

  Session s;
  s.screenshot("offered.png").enter("y").dump().key("Ctrl+S").enter("r.qvd");
  const Session::Run run = s.run("", "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("offered.png"),
            "Work not saved is kept in the untitled drawing's recovery\nfile: recover it? (y/n)");
  EXPECT_EQ(run.drawing().size(), 1u) << "the point";
  EXPECT_NE(file_text("r.qvd").find("marker 0 "), std::string::npos);
  EXPECT_TRUE(untitled_recoveries().empty());
}

// A recovery file that cannot be written is said, with where and why.
TEST(QvSecondSession, AnAutosaveThatCannotBeWrittenIsSaid) {
  TemporaryDirectory directory;
  std::ofstream("state") << "a file where the state folder should be";
  Session s;
  s.choose("Points").coordinate({1, 2}).line("idle 300").key("Escape");
  const Session::Run run = s.run("", "");
  EXPECT_EQ(run.status, 4) << run.err;
  const std::string where = (fs::current_path() / "state/qv/untitled-").string();
  EXPECT_NE(run.out.find("Not autosaved to " + where), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(".qvd.autosave: Not a directory\n"), std::string::npos) << run.out;
}

// Another untitled qv still running keeps its recovery file: a start beside it offers nothing;
// the running one's discarding its drawing removes the file.
TEST(QvSecondSession, ARunningSessionsUntitledRecoveryIsNotOfferedAndGoesWhenDiscarded) {
  TemporaryDirectory directory;
  RunningQv running("");
  running.feed(A_POINT + "idle 300\nkey Escape\n");
  ASSERT_TRUE(comes([] { return !untitled_recoveries().empty(); }));

  Session other;
  other.screenshot("start.png").choose("Exit");
  const Session::Run run = other.run("", "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("start.png"), "Select menu item");
  EXPECT_EQ(untitled_recoveries().size(), 1u);

  running.feed("click-on Exit\nclick-on Exit\n");
  EXPECT_TRUE(comes([] { return untitled_recoveries().empty(); }));
}

}  // namespace

namespace {

// Open in the program finds the file held as a start does, and shows it without saving over it.
TEST(QvSecondSession, ADrawingOpenedThatAnotherQvHoldsIsShownReadOnly) {
  TemporaryDirectory directory;
  std::ofstream("other.qvd") << DRAWING;
  const int held = ::open("other.qvd", O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  Session s;
  s.enter("open").enter("other.qvd").screenshot("opened.png").choose("Points").coordinate({1, 1});
  s.choose("Return").key("Ctrl+S").screenshot("save.png");
  const Session::Run run = s.run("", "");
  ::close(held);
  EXPECT_EQ(run.status, 4) << "the change is kept nowhere";
  EXPECT_EQ(prompt_line("opened.png"), "Open in another qv: read-only (Save as only)\nSelect menu item");
  EXPECT_EQ(prompt_line("save.png"), "Save as (file name)");
  EXPECT_EQ(file_text("other.qvd"), DRAWING);
}

}  // namespace
