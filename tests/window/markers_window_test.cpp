// The markers example in a window of a virtual X server, driven by real X mouse and key events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/log.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

// Two clicks, a typed "save" and "quit". The button is held a moment as a hand holds it: a
// press and its release that arrive between two polls of the program are not a click it sees.
constexpr const char* SESSION = R"(set -u
"$1" >out.txt 2>err.txt & program=$!
xdotool search --sync --onlyvisible --name '^QV$' windowfocus --sync %1 sleep 1 \
  mousemove --window %1 100 150 sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.5 \
  mousemove --window %1 500 300 sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 sleep 0.5 \
  type --delay 50 'save shot.png'
sleep 0.3; xdotool key Return; sleep 0.5
xdotool type --delay 50 quit; sleep 0.3; xdotool key Return
wait $program
)";

TEST(MarkersWindow, ClicksInTheWindowPlaceMarkersAndTypedCommandsSaveAndQuit) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_FAIL() << "needs xvfb-run and xdotool";
  TemporaryDirectory directory;
  std::ofstream("session.sh") << SESSION;
  const std::string command =
      std::string("timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh session.sh ") + MARKERS_PROGRAM;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text("err.txt");

  const Lines out = lines_of(file_text("out.txt"));
  ASSERT_EQ(out.size(), 3u) << file_text("out.txt");
  EXPECT_EQ(out[0].rfind("marker 1 at (", 0), 0u) << out[0];
  EXPECT_EQ(out[1].rfind("marker 2 at (", 0), 0u) << out[1];
  EXPECT_EQ(out[2], "saved shot.png");

  const Image shot = read_png("shot.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_GT(lit_around(shot, 100, 150, 6), 0);
  EXPECT_GT(lit_around(shot, 500, 300, 6), 0);
  EXPECT_EQ(lit_around(shot, 320, 240, 6), 0);
}

}  // namespace
