// The markers example run as a user would run it: headless, from a script, checked on its
// output and on the screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/log.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

struct Click {
  int x;
  int y;
};

// The exit status of the example run with these options in the current directory; its
// standard output goes to "out.txt", its standard error to "err.txt".
int run_markers(const std::string& options) {
  const std::string command = std::string(MARKERS_PROGRAM) + " " + options + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr int MARKER_REACH = 6;  // pixels from a marker's centre to beyond its edge

int lit_around(const Image& image, Click c) { return lit_around(image, c.x, c.y, MARKER_REACH); }

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(MarkersExample, TheSampleSessionPlacesPicksTypesAndQuits) {
  TemporaryDirectory directory;
  const std::string script = EXAMPLES_DIR "/markers.qvs";
  // The program ends itself with "quit": the final screenshot is the screen before it closed.
  ASSERT_EQ(run_markers("--headless --script " + script + " --screenshot end.png"), 0) << file_text("err.txt");

  const Lines out = lines_of(file_text("out.txt"));
  const std::vector<std::string> expected = {"marker 1 at (", "marker 2 at (", "marker 3 at (",
                                             "picked marker 2 at (", "typed \"hello\""};
  ASSERT_EQ(out.size(), expected.size()) << file_text("out.txt");
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(starts_with(out[i], expected[i])) << out[i];
  // The pick names the place of the marker it found.
  EXPECT_EQ(out[3].substr(std::string("picked marker 2").size()), out[1].substr(std::string("marker 2").size()));

  std::vector<Click> clicks;
  for (const std::string& line : lines_of(file_text(script))) {
    Click c{};
    if (std::sscanf(line.c_str(), "click %d %d", &c.x, &c.y) == 2) clicks.push_back(c);
  }
  ASSERT_EQ(clicks.size(), 4u);
  const Image shot = read_png("markers.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  for (const Click& c : clicks) EXPECT_GT(lit_around(shot, c), 0) << c.x << ", " << c.y;
  const Image end = read_png("end.png");
  ASSERT_EQ(end.width, 640);
  for (const Click& c : clicks) EXPECT_GT(lit_around(end, c), 0) << c.x << ", " << c.y;
  for (Click away : {Click{200, 100}, Click{450, 380}, Click{600, 60}}) EXPECT_EQ(lit_around(shot, away), 0);
}

TEST(MarkersExample, OnEveryAdapterAClickBelowTheViewsRingsAndOneInTheDrawingPlacesAMarker) {
  struct Case {
    const char* adapter;
    int width;
    int height;
  } cases[] = {{"vga", 640, 480}, {"ega", 640, 350}, {"cga", 320, 200}, {"hercules", 720, 348}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter);
    TemporaryDirectory directory;
    const Click marker{c.width / 3, c.height / 3};
    std::ofstream("session.qvs") << "click " << c.width / 2 << " " << c.height - 2 << "\nclick " << marker.x << " "
                                 << marker.y << "\n";
    // The run ends when the script is used up, with its screenshot.
    ASSERT_EQ(run_markers(std::string("--adapter ") + c.adapter + " --headless --script session.qvs --screenshot end.png"),
              0)
        << file_text("err.txt");
    const std::string out = file_text("out.txt");
    EXPECT_EQ(out.find('\a'), 0u) << out;
    EXPECT_NE(out.find("marker 1 at ("), std::string::npos) << out;
    EXPECT_EQ(out.find("marker 2"), std::string::npos) << out;
    EXPECT_EQ(lines_of(file_text("qv.err")), Lines{});
    const Image shot = read_png("end.png");
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    EXPECT_GT(lit_around(shot, marker), 0);
  }
}

// The typed line shows in the strip above the prompt: its glyphs stand out from the strip, on
// a one-bit screen too.
TEST(MarkersExample, OnEveryAdapterATypedLineShowsInTheMessageStrip) {
  constexpr int LINE = 20;  // rows of the prompt line and of the strip: a character and 6
  for (const char* adapter : {"vga", "ega", "cga", "hercules"}) {
    SCOPED_TRACE(adapter);
    TemporaryDirectory directory;
    std::ofstream("session.qvs") << "type hello\nkey Enter\n";
    ASSERT_EQ(run_markers(std::string("--adapter ") + adapter + " --headless --script session.qvs --screenshot end.png"),
              0)
        << file_text("err.txt");
    ASSERT_EQ(file_text("out.txt"), "typed \"hello\"\n");
    const Image shot = read_png("end.png");
    ASSERT_GT(shot.height, 2 * LINE);
    std::set<uint32_t> colours;
    for (int y = shot.height - 2 * LINE; y < shot.height - LINE; ++y)
      for (int x = 2; x < 150; ++x) colours.insert(shot.at(x, y));
    EXPECT_GE(colours.size(), 2u);
  }
}

}  // namespace
