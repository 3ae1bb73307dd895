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

// Two clicks, a typed "save" and "quit". A press and its release that both arrive before the
// program polls (still starting, say) are no click it can see, so a click is made again until
// the program answers it; keys wait in the keyboard's queue.
constexpr const char* SESSION = R"(set -u
"$1" >out.txt 2>err.txt & program=$!
window=$(xdotool search --sync --onlyvisible --name '^QV$' | head -n 1)
xdotool windowfocus --sync "$window"
click_until() {
  for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 mousedown 1 sleep 0.3 mouseup 1
    for wait in $(seq 30); do
      grep -q "$3" out.txt && return 0
      sleep 0.1
    done
  done
  return 1
}
click_until 100 150 'marker 1 at' && click_until 500 300 'marker 2 at'
xdotool type --delay 50 'save shot.png'; xdotool key Return
xdotool type --delay 50 quit; xdotool key Return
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
