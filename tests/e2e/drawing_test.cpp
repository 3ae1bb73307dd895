// qv with a drawing file: a session saves what it drew, the next one opens it and goes on
// with the next id, and a file it cannot read is said and kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/log.hpp"
#include "support/png_image.hpp"
#include "support/screen_text.hpp"
#include "support/svg_image.hpp"
#include "support/text_file.hpp"

namespace {

constexpr uint32_t CYAN = 0x00AAAA;  // the drawing area's background

// The exit status of qv run with these arguments in the current directory.
int run_qv(const std::string& arguments) {
  const std::string command = std::string(QV_PROGRAM) + " " + arguments + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "Lines", "2 pts", typed coordinates for one line, then back to the LINES menu.
std::string line_from_to(int x1, int y1, int x2, int y2) {
  std::string script = "click 80 105\nclick 80 30\nclick 80 254\n";
  for (int v : {x1, y1, x2, y2}) script += "type " + std::to_string(v) + "\nkey Enter\n";
  return script + "click 80 329\n";
}
const std::string BACK_TO_MAIN_AND_EXIT = "click 80 292\nclick 80 217\n";

Lines element_lines(const std::string& file) {
  Lines elements;
  for (const std::string& line : lines_of(file_text(file)))
    if (line.rfind("line ", 0) == 0) elements.push_back(line);
  return elements;
}

// The names in the current directory.
std::set<std::string> files_here() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

int shown_in(const Image& image, PixelBox box, uint32_t background) {
  int shown = 0;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x) shown += image.at(x, y) != background;
  return shown;
}

TEST(QvDrawing, ASavedDrawingOpensAgainAndGoesOnWithTheNextId) {
  TemporaryDirectory directory;
  std::ofstream("first.qvs") << line_from_to(-40, -30, 40, -30) << BACK_TO_MAIN_AND_EXIT;
  ASSERT_EQ(run_qv("--headless --script first.qvs d.qvd"), 0) << file_text("err.txt");
  EXPECT_EQ(element_lines("d.qvd"), Lines{"line 0 2 0 1 1 -40 -30 40 -30"});
  // An empty file is a new drawing as well.
  std::ofstream("empty.qvd").flush();
  ASSERT_EQ(run_qv("--headless --script first.qvs empty.qvd"), 0) << file_text("err.txt");
  EXPECT_EQ(element_lines("empty.qvd"), Lines{"line 0 2 0 1 1 -40 -30 40 -30"});

  // This run ends when its script is used up, and keeps the drawing all the same.
  std::ofstream("second.qvs") << "screenshot start.png\n" << line_from_to(-40, 30, 40, 30);
  ASSERT_EQ(run_qv("--headless --script second.qvs d.qvd --export d.svg"), 0) << file_text("err.txt");
  EXPECT_EQ(element_lines("d.qvd"), (Lines{"line 0 2 0 1 1 -40 -30 40 -30", "line 1 2 0 1 1 -40 30 40 30"}));
  EXPECT_EQ(lines_of(file_text("qv.err")), Lines{});
  // The first line was on the screen from the start, at world y -30.
  const Image start = read_png("start.png");
  ASSERT_EQ(start.width, 640);
  EXPECT_GT(shown_in(start, {210, 373, 380, 3}, CYAN), 350);
  EXPECT_NE(file_text("d.svg").find("<line x1=\"-40\" y1=\"30\" x2=\"40\" y2=\"30\""), std::string::npos);
}

TEST(QvDrawing, WithNoDrawingFileTheWorkIsKeptNowhereAndTheStatusSaysSo) {
  TemporaryDirectory directory;
  std::ofstream("s.qvs") << "screenshot start.png\n" << line_from_to(-40, -30, 40, -30);
  ASSERT_EQ(run_qv("--headless --script s.qvs"), 4) << file_text("err.txt");
  EXPECT_EQ(file_text("err.txt"), "qv: the drawing was not saved: no drawing file\n");
  EXPECT_EQ(prompt_line("start.png"), "Select menu item");
}

// A drawing file that cannot be read ends a headless run at once with status 4, saying why:
// the script is not run, nothing is written and the file stays as it was.
TEST(QvDrawing, ADrawingFileItCannotReadEndsTheHeadlessRunWritingNothing) {
  struct Case {
    const char* file;
    const char* text;  // nullptr: a folder of that name
    const char* why;
  };
  const Case cases[] = {
      {"range.qvd", "QV drawing 1\nstructure \"S1\"\nline 0 2 0 1 1 0 0 0 0\nend\n",
       "Value in LOAD STRUCTURE is out of range range.qvd:3"},
      {"cut.qvd", "QV drawing 1\nstructure \"S1\"\nline 0 2 0 1 1 0 0 1 1\n",
       "Structure in LOAD STRUCTURE has no end cut.qvd:2"},
      {"notes.qvd", "shopping list\n", "File in LOAD STRUCTURE is not a drawing notes.qvd:1"},
      {"folder.qvd", nullptr, "File in LOAD STRUCTURE is not a regular file folder.qvd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TemporaryDirectory directory;
    if (c.text) {
      std::ofstream(c.file) << c.text;
    } else {
      std::filesystem::create_directory(c.file);
    }
    std::ofstream("s.qvs") << "screenshot start.png\n" << line_from_to(-40, -30, 40, -30) << BACK_TO_MAIN_AND_EXIT;
    const auto before = files_here();
    EXPECT_EQ(run_qv(std::string("--headless --script s.qvs --export out.svg --export-view view.svg ") + c.file), 4);
    EXPECT_EQ(file_text("err.txt"), std::string("qv: ") + c.file + " was not read: " + c.why + "\n");
    EXPECT_EQ(file_text("out.txt"), "");
    EXPECT_EQ(lines_of(file_text("qv.err")), Lines{c.why});
    // Only what the run's own output went to, and the error log, are new.
    auto after = files_here();
    for (const char* made : {"out.txt", "err.txt", "qv.err"}) after.erase(made);
    EXPECT_EQ(after, before);
    if (c.text) {
      EXPECT_EQ(file_text(c.file), c.text);
    }
  }
}

}  // namespace
