// The markers example in a window of a virtual X server, driven by real X mouse and key events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/log.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"
#include "support/virtual_display.hpp"

namespace {

// Quick clicks (press and release at once), a typed "save" and "quit". The first click may
// come while the program starts and is made again until it is answered; every later click
// must be answered the first time.
constexpr const char* SESSION = R"(set -u
"$1" >out.txt 2>err.txt & program=$!
window=$(xdotool search --sync --onlyvisible --name '^QV$' | head -n 1)
xdotool windowfocus --sync "$window"
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
answered() {
  for wait in $(seq 50); do
    grep -q "$1" out.txt && return 0
    sleep 0.1
  done
  echo "no \"$1\" in time" >&2
  return 1
}
for attempt in 1 2 3 4 5; do
  click 100 150
  answered 'marker 1 at' 2>/dev/null && break
done
click 500 300 && answered 'marker 2 at' &&
  click 200 380 && answered 'marker 3 at' &&
  click 560 80 && answered 'marker 4 at' &&
  click 420 200 && answered 'marker 5 at' || { kill $program; exit 1; }
xdotool type --delay 50 'save shot.png'; xdotool key Return
xdotool type --delay 50 quit; xdotool key Return
wait $program
)";

TEST(MarkersWindow, ClicksInTheWindowPlaceMarkersAndTypedCommandsSaveAndQuit) {
  if (!virtual_display_tools()) GTEST_FAIL() << VIRTUAL_DISPLAY_TOOLS;
  TemporaryDirectory directory;
  std::ofstream("session.sh") << SESSION;
  const std::string command =
      std::string("timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh session.sh ") + MARKERS_PROGRAM;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text("err.txt");

  const Lines out = lines_of(file_text("out.txt"));
  const int clicks[][2] = {{100, 150}, {500, 300}, {200, 380}, {560, 80}, {420, 200}};
  ASSERT_EQ(out.size(), std::size(clicks) + 1) << file_text("out.txt");
  for (size_t i = 0; i < std::size(clicks); ++i) {
    EXPECT_EQ(out[i].rfind("marker " + std::to_string(i + 1) + " at (", 0), 0u) << out[i];
  }
  EXPECT_EQ(out.back(), "saved shot.png");

  // The window shows the 640 x 480 screen 512 high, in true proportions.
  const Image shot = read_png("shot.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  for (const auto& c : clicks) EXPECT_GT(lit_around(shot, c[0], c[1] * 480 / 512, 6), 0) << c[0] << ", " << c[1];
  EXPECT_EQ(lit_around(shot, 320, 240, 6), 0);
}

TEST(MarkersWindow, WithoutADisplayTheProgramSaysSoInsteadOfWaitingOnAWindowNobodySees) {
  TemporaryDirectory directory;
  const std::string command =
      std::string("timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + MARKERS_PROGRAM + " 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(file_text("err.txt").find("cannot open a window"), std::string::npos) << file_text("err.txt");
}

}  // namespace
