// qv in a window of a virtual X server, driven by real X mouse events and checked on captures
// of the window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/log.hpp"
#include "support/text_file.hpp"
#include "support/virtual_display.hpp"
#include "support/xwd_image.hpp"
#include "window/close_request.hpp"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t RED = 0xAA0000;  // menus and new elements
constexpr uint32_t BLACK = 0x000000;  // the prompt line
constexpr int MENU_X = 80;
constexpr int POINTS_Y = 67, EXIT_Y = 217;                          // MAIN rows
constexpr int COORDINATE_Y = 254, SCREEN_Y = 292, RETURN_Y = 329;  // GET POINT rows

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

class QvWindow {
 public:
  // At 4:3 a VGA screen's pixels are the window's, so window positions are screen positions.
  explicit QvWindow(std::vector<std::string> args = {"--aspect", "4:3"}) {
    program_ = fork();
    if (program_ == 0) {
      if (!std::freopen("err.txt", "w", stderr)) _exit(126);
      // The leak check's stop-the-world tracer now and then crashes at the exit of a program
      // holding the display's threads, failing a run that leaked nothing; qv's leaks are
      // checked by its headless runs.
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      std::vector<char*> argv{const_cast<char*>("qv")};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(QV_PROGRAM, argv.data());
      _exit(127);
    }
    window_ = output_of("timeout 20 xdotool search --sync --onlyvisible --name '^QV( |$)' | head -n 1");
    if (!window_.empty()) std::system(("xdotool windowfocus --sync " + window_).c_str());
  }
  ~QvWindow() {
    if (program_ > 0) kill(program_, SIGKILL), waitpid(program_, nullptr, 0);
  }
  bool opened() const { return !window_.empty(); }
  // What a window manager sends when the window's close box is clicked.
  bool close() const { return request_close(window_); }

  void click(int x, int y) const {
    std::system(("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
                 " click 1")
                    .c_str());
  }
  void move(int x, int y) const {
    std::system(("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y)).c_str());
  }
  // Typed into the window, then Enter.
  void enter(const std::string& text) const {
    std::system(("xdotool type --window " + window_ + " '" + text + "'").c_str());
    std::system(("xdotool key --window " + window_ + " Return").c_str());
  }
  // X buttons 4 and 5 are the wheel turned up and down.
  void wheel(int x, int y, bool up) const {
    std::system(("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
                 " click " + (up ? "4" : "5"))
                    .c_str());
  }
  // Keys as the X keyboard gives them to the focused window: "ctrl+z", "Return".
  void keys(const std::string& names) const { std::system(("xdotool key " + names).c_str()); }
  void type(const std::string& text) const { std::system(("xdotool type '" + text + "'").c_str()); }
  // Waits a few seconds at most for the window's title to read so.
  bool titled(const std::string& title) const {
    for (int i = 0; i < 50; ++i) {
      if (output_of("xdotool getwindowname " + window_) == title) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  Image capture() const {
    std::system(("xwd -silent -id " + window_ + " >shot.xwd").c_str());
    return read_xwd("shot.xwd");
  }
  // Captures until the window shows what is awaited, for a few seconds at most.
  template <typename Shown>
  bool until(Shown shown) const {
    for (int i = 0; i < 50; ++i) {
      if (shown(capture())) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // The exit status, or -1 when the program does not end in time.
  int status() {
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(program_, &status, WNOHANG) == program_) {
        program_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(100ms);
    }
    return -1;
  }

 private:
  pid_t program_ = -1;
  std::string window_;
};

// "GET POINT" runs past the end of "MAIN" in the menu title.
bool get_point_menu(const Image& shot) { return pixels_in(shot, RED, 90, 4, 125, 16) > 0; }

// A highlighted label is drawn in black.
bool highlighted(const Image& shot, int row) { return pixels_in(shot, 0x000000, 16, row - 8, 150, row + 4) > 0; }

// "Points" chosen; the first click may come while the program starts: made again until it is
// answered.
bool points_chosen(const QvWindow& qv) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    qv.click(MENU_X, POINTS_Y);
    if (qv.until(get_point_menu)) return true;
  }
  return false;
}

TEST(QvWindow, APointPlacedOnTheScreenShowsAndExitEndsTheProgram) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  QvWindow qv;
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  ASSERT_TRUE(points_chosen(qv));
  const Image before = qv.capture();
  ASSERT_EQ(before.width, 640);
  ASSERT_EQ(before.height, 480);
  EXPECT_EQ(pixels_in(before, RED, 390, 230, 410, 250), 0);

  qv.click(MENU_X, SCREEN_Y);
  qv.click(400, 240);
  EXPECT_TRUE(qv.until([](const Image& shot) { return pixels_in(shot, RED, 390, 230, 410, 250) > 0; }));

  qv.click(MENU_X, RETURN_Y);
  ASSERT_TRUE(qv.until([](const Image& shot) { return !get_point_menu(shot); }));
  const Image asking_before = qv.capture();
  // Started without a drawing file: "Exit" asks where to keep the point instead of ending.
  qv.click(MENU_X, EXIT_Y);
  EXPECT_TRUE(qv.until([&](const Image& shot) {
    return pixels_in(shot, BLACK, 165, 433, 635, 447) > pixels_in(asking_before, BLACK, 165, 433, 635, 447) + 100;
  }));
  qv.enter("kept.qvd");
  EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  EXPECT_NE(file_text("kept.qvd").find("\nmarker 0 2 "), std::string::npos) << file_text("kept.qvd");
}

// Ctrl+Z takes the point away and Ctrl+Shift+Z brings it back; the title names the drawing and
// marks changes not saved, and Ctrl+S asks for a name and saves under it.
TEST(QvWindow, CtrlZUndoesAndTheTitleSaysWhatIsNotSaved) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  QvWindow qv;
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  EXPECT_TRUE(qv.titled("QV - untitled"));
  ASSERT_TRUE(points_chosen(qv));
  auto marker = [](bool shown) {
    return [shown](const Image& shot) { return (pixels_in(shot, RED, 390, 230, 410, 250) > 0) == shown; };
  };
  qv.click(MENU_X, SCREEN_Y);
  qv.click(400, 240);
  ASSERT_TRUE(qv.until(marker(true)));
  EXPECT_TRUE(qv.titled("QV - untitled *"));

  qv.keys("ctrl+z");
  EXPECT_TRUE(qv.until(marker(false)));
  EXPECT_TRUE(qv.titled("QV - untitled"));
  qv.keys("ctrl+shift+z");
  EXPECT_TRUE(qv.until(marker(true)));
  EXPECT_TRUE(qv.titled("QV - untitled *"));

  qv.keys("ctrl+s");
  qv.type("w.qvd");
  qv.keys("Return");
  EXPECT_TRUE(qv.titled("QV - w.qvd"));
  ASSERT_TRUE(qv.close());
  EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  EXPECT_NE(file_text("w.qvd").find("marker 0 "), std::string::npos) << file_text("w.qvd");
}

// A DXF that cannot be read leaves the window with an empty drawing of no file: nothing is
// saved beside the DXF.
TEST(QvWindow, ARefusedDxfLeavesAnEmptyDrawingWithoutAFile) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  std::ofstream("plan.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n";
  QvWindow qv({"--aspect", "4:3", "plan.dxf"});
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(qv.close());
  EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  EXPECT_FALSE(std::filesystem::exists("plan.qvd"));
}

// Closed while "Points" waits for a click, or for a typed coordinate: the program ends at once
// as "Exit" would.
TEST(QvWindow, ClosingTheWindowWhileACommandWaitsEndsTheProgram) {
  if (run_under_xvfb()) return;
  for (int method : {SCREEN_Y, COORDINATE_Y}) {
    SCOPED_TRACE(method);
    TemporaryDirectory directory;
    QvWindow qv;
    ASSERT_TRUE(qv.opened()) << file_text("err.txt");
    ASSERT_TRUE(points_chosen(qv));
    qv.click(MENU_X, method);
    ASSERT_TRUE(qv.until([method](const Image& shot) { return highlighted(shot, method); }));
    ASSERT_TRUE(qv.close());
    EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  }
}

// The real wheel zooms about the pointer: a marker 100 pixels right of the pointer moves to 125
// pixels after a step up, and back after a step down.
TEST(QvWindow, TheWheelZoomsAboutThePointer) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  QvWindow qv;
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  ASSERT_TRUE(points_chosen(qv));
  qv.click(MENU_X, SCREEN_Y);
  qv.click(400, 240);
  auto marker_at = [](int x) { return [x](const Image& shot) { return pixels_in(shot, RED, x - 4, 236, x + 4, 244) > 0; }; };
  ASSERT_TRUE(qv.until(marker_at(400)));
  qv.wheel(300, 240, true);
  EXPECT_TRUE(qv.until([&](const Image& shot) { return marker_at(425)(shot) && !marker_at(400)(shot); }));
  qv.wheel(300, 240, false);
  EXPECT_TRUE(qv.until([&](const Image& shot) { return marker_at(400)(shot) && !marker_at(425)(shot); }));
  ASSERT_TRUE(qv.close());
  // Closed with a marker and no drawing file: the status says it was kept nowhere.
  EXPECT_EQ(qv.status(), 4) << file_text("err.txt");
}

// Ctrl+F turns running snaps on at the question; the pointer moved near the point placed shows
// the end glyph about it before any click, and a click there places the next point on it exactly.
TEST(QvWindow, ARunningSnapShowsWhileThePointerMovesAndTheClickTakesItsPoint) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  QvWindow qv;
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  ASSERT_TRUE(points_chosen(qv));
  qv.click(MENU_X, SCREEN_Y);
  qv.click(400, 240);
  ASSERT_TRUE(qv.until([](const Image& shot) { return pixels_in(shot, RED, 390, 230, 410, 250) > 0; }));
  // The square's sides stand 4 pixels about the point, in the prompt's black.
  const auto square_about_point = [](const Image& shot) { return pixels_in(shot, BLACK, 394, 234, 406, 246) >= 24; };
  EXPECT_FALSE(square_about_point(qv.capture()));
  qv.keys("ctrl+f");
  qv.move(405, 236);
  EXPECT_TRUE(qv.until(square_about_point));
  qv.click(405, 236);
  qv.click(MENU_X, RETURN_Y);
  ASSERT_TRUE(qv.until([](const Image& shot) { return !get_point_menu(shot); }));
  qv.click(MENU_X, EXIT_Y);
  qv.enter("kept.qvd");
  EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  Lines markers;
  for (const std::string& line : lines_of(file_text("kept.qvd")))
    if (line.rfind("marker ", 0) == 0) markers.push_back(line);
  ASSERT_EQ(markers.size(), 2u) << file_text("kept.qvd");
  // The same point: the lines differ by their ids alone.
  EXPECT_EQ(markers[0].substr(markers[0].find(' ', 7)), markers[1].substr(markers[1].find(' ', 7)));
}

// A circle of radius 30 about the origin, made by a script that names what it clicks; the
// window then shows it round on every adapter, the screen 640 or 720 wide in true proportions.
TEST(QvWindow, AWorldCircleIsRoundInTheWindowOnEveryAdapter) {
  if (run_under_xvfb()) return;
  for (const char* adapter : {"vga", "ega", "cga", "hercules"}) {
    SCOPED_TRACE(adapter);
    TemporaryDirectory directory;
    std::ofstream("circle.qvs") << "click-on Circles\nclick-on 3 points\nclick-on Coordinate\n"
                                   "type 30\nkey Enter\ntype 0\nkey Enter\ntype 0\nkey Enter\n"
                                   "type 30\nkey Enter\ntype -30\nkey Enter\ntype 0\nkey Enter\n";
    QvWindow qv({"--adapter", adapter, "--script", "circle.qvs"});
    ASSERT_TRUE(qv.opened()) << file_text("err.txt");
    Extent e;
    // The drawing area's middle is the origin: NDC x 0.625, half the screen's height.
    const auto round_circle = [&e](const Image& shot) {
      const int reach = static_cast<int>(shot.width * 0.0075 * 30 * 1.2);
      e = extent_about(shot, shot.width * 5 / 8, shot.height / 2, reach);
      return e.width > reach;
    };
    ASSERT_TRUE(qv.until(round_circle)) << file_text("err.txt");
    EXPECT_NEAR(static_cast<double>(e.width) / e.height, 1, 0.01) << e.width << " x " << e.height;
  }
}

// Escape during a long print cancels it: nothing is written, the prompt line says so and the
// drawing is as it was.
TEST(QvWindow, EscapeCancelsALongPrint) {
  if (run_under_xvfb()) return;
  TemporaryDirectory directory;
  {
    std::ofstream drawing("big.qvd");
    drawing << "QV drawing 1\nstructure \"S1\"\n";
    for (int i = 0; i < 150000; ++i)
      drawing << "line " << i << " 2 0 1 1 " << i % 500 << " " << i / 500 << " " << i % 500 + 3 << " " << i / 500
              << "\n";
    drawing << "end\n";
  }
  const std::string drawn = file_text("big.qvd");
  QvWindow qv({"--aspect", "4:3", "big.qvd"});
  ASSERT_TRUE(qv.opened()) << file_text("err.txt");
  qv.enter("print");
  qv.enter("w.pdf");
  // Waiting in the keyboard's buffer, it is read at the first word of progress.
  qv.keys("Escape");
  bool cancelled = false;
  for (int i = 0; i < 600 && !cancelled; ++i) {
    cancelled = file_text("qv.err").find("Printing in PRINT STRUCTURE PDF is cancelled w.pdf") != std::string::npos;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(cancelled) << file_text("qv.err");
  EXPECT_FALSE(std::filesystem::exists("w.pdf"));
  ASSERT_TRUE(qv.close());
  EXPECT_EQ(qv.status(), 0) << file_text("err.txt");
  EXPECT_EQ(file_text("big.qvd"), drawn);
}

}  // namespace
