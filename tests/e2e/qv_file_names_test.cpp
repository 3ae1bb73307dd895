// The names qv saves under: the one beside a DXF claimed when saving, names of other kinds
// refused or asked about, the DXF the drawing came from never written over, and a file the
// user may not write left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

namespace fs = std::filesystem;

const std::string DRAWING = "QV drawing 1\nstructure \"S1\"\ncircle 0 2 0 1 1 0 0 5\nend\n";

bool holds_drawing(const std::string& file) { return file_text(file).rfind("QV drawing", 0) == 0; }
bool holds_dxf(const std::string& file) {
  std::istringstream in(file_text(file));
  std::string code, name;
  return in >> code >> name && code == "0" && name == "SECTION";
}

Session& save_as(Session& s, const std::string& name) { return s.choose("Draw").choose("Save as").enter(name); }

// Another run may take the proposed name while this one works (here the script's screenshot
// takes it): the drawing goes to the next free name, and a dangling link is a taken name.
TEST(QvFileNames, TheNameBesideADxfIsClaimedWhenSavingAndATakenOneIsPassedOver) {
  TemporaryDirectory directory;
  const std::string fixture = file_text(DXF_FIXTURES "/r2000.dxf");
  std::ofstream("plan.dxf", std::ios::binary) << fixture;
  fs::create_symlink("elsewhere.qvd", "plan-2.qvd");
  Session s;
  s.screenshot("plan.qvd").choose("Exit");
  const Session::Run run = s.run("", "plan.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "qv: plan.qvd is taken: saved as plan-3.qvd\n");
  EXPECT_TRUE(holds_drawing("plan-3.qvd"));
  EXPECT_FALSE(holds_drawing("plan.qvd"));
  EXPECT_TRUE(fs::is_symlink("plan-2.qvd"));
  EXPECT_FALSE(fs::exists("elsewhere.qvd"));
  EXPECT_EQ(file_text("plan.dxf"), fixture);
}

// Save as writes a drawing for .qvd or no extension and DXF for .dxf; it never writes over the
// DXF the drawing was read from, and refuses every other name with the reason.
TEST(QvFileNames, SaveAsTakesTheFormatFromTheNameAndNeverWritesOverTheDxfItCameFrom) {
  TemporaryDirectory directory;
  const std::string fixture = file_text(DXF_FIXTURES "/r2000.dxf");
  std::ofstream("plan.dxf", std::ios::binary) << fixture;
  fs::create_symlink("plan.dxf", "alias.dxf");
  const struct {
    const char* name;
    const char* said;  // above the next question
  } refused[] = {
      {"plan.dxf", "Not saved: it is the DXF the drawing came from"},
      {"alias.dxf", "Not saved: it is the DXF the drawing came from"},
      {"x.svg", "Not saved: qv saves .qvd (or none) or .dxf, not .svg"},
      {"x.txt", "Not saved: qv saves .qvd (or none) or .dxf, not .txt"},
  };
  Session s;
  for (const auto& c : refused) save_as(s, c.name).screenshot(std::string(c.name) + ".png").choose("Return");
  save_as(s, "copy.DXF").choose("Save as").enter("plain").choose("Return").choose("Exit");
  const Session::Run run = s.run("", "plan.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(prompt_line(std::string(c.name) + ".png"), std::string(c.said) + "\nSelect menu item");
  }
  EXPECT_EQ(file_text("plan.dxf"), fixture);
  EXPECT_FALSE(fs::exists("x.svg") || fs::exists("x.txt"));
  EXPECT_TRUE(holds_dxf("copy.DXF"));
  // Save as made "plain" the drawing's file, which Exit saved; no name beside the DXF was taken.
  EXPECT_TRUE(holds_drawing("plain"));
  EXPECT_FALSE(fs::exists("plan.qvd"));
}

// A drawing is replaced with a word on the prompt line; a file of another kind only once the
// user says yes.
TEST(QvFileNames, SaveAsOverAFileOfAnotherKindAsksFirst) {
  TemporaryDirectory directory;
  std::ofstream("old.qvd") << DRAWING;
  std::ofstream("notes.qvd") << "my notes\n";
  std::ofstream("keep.qvd") << "keep me\n";
  Session s;
  s.choose("Points").coordinate({1, 1}).choose("Return");
  save_as(s, "old.qvd").screenshot("replaced.png");
  s.choose("Save as").enter("keep.qvd").screenshot("asked.png").enter("n").screenshot("declined.png");
  s.choose("Save as").enter("notes.qvd").enter("y").choose("Return").choose("Exit");
  const Session::Run run = s.run("", "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("replaced.png"), "Replaced old.qvd\nSelect menu item");
  EXPECT_EQ(prompt_line("asked.png"), "keep.qvd is no drawing file: replace it? (y/n)");
  EXPECT_EQ(prompt_line("declined.png"), "Not replaced: keep.qvd\nSelect menu item");
  EXPECT_EQ(file_text("keep.qvd"), "keep me\n");
  EXPECT_NE(file_text("old.qvd"), DRAWING);
  EXPECT_TRUE(holds_drawing("old.qvd"));
  EXPECT_TRUE(holds_drawing("notes.qvd"));
}

// Exit's question for a path follows the same rules, and a DXF written there keeps the drawing.
TEST(QvFileNames, ExitsPathQuestionWritesTheFormatOfTheNameAndRefusesOthers) {
  TemporaryDirectory directory;
  const std::string long_name(300, 'n');
  Session s;
  s.choose("Points").coordinate({1, 1}).choose("Return").choose("Exit");
  s.enter("x.svg").enter(long_name + ".qvd").screenshot("long.png").enter("d.dxf");
  const Session::Run run = s.run("", "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("long.png"), "Not saved: Name too long. Path, or Exit to discard:");
  EXPECT_EQ(run.err,
            "qv: the drawing was not saved to x.svg: qv saves .qvd (or none) or .dxf, not .svg\n"
            "qv: the drawing was not saved to " + long_name.substr(0, 255) + ": Name too long\n");
  EXPECT_TRUE(holds_dxf("d.dxf"));
  EXPECT_FALSE(fs::exists("x.svg") || fs::exists(long_name.substr(0, 255)));
}

// Run as a user who is not root, as the permissions of a real user decide.
TEST(QvFileNames, AFileTheUserMayNotWriteIsNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run qv as another user";
  if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "setpriv is not installed";
  TemporaryDirectory directory;
  fs::permissions(".", fs::perms::all);
  std::ofstream("read-only.qvd") << DRAWING;
  ASSERT_EQ(::chown("read-only.qvd", 65534, 65534), 0);
  ASSERT_EQ(::chmod("read-only.qvd", 0444), 0);
  std::ofstream("s.qvs") << "click-on Points\n";
  const std::string command = std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ") + QV_PROGRAM +
                              " --headless --script s.qvs read-only.qvd >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(file_text("err.txt"), "qv: the drawing was not saved to read-only.qvd: Permission denied\n");
  EXPECT_EQ(file_text("read-only.qvd"), DRAWING);
}

}  // namespace
