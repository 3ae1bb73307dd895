// qv's screen from start to end: the layout of its views, every adapter it runs on, the
// keyboard in place of a mouse, the About pages, the palette and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

// Colours of the VGA screen.
constexpr uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF, RED = 0xAA0000, CYAN = 0x00AAAA, LIGHT_GREY = 0xAAAAAA;
constexpr uint32_t PALETTE[16] = {BLACK,    WHITE,    RED,      0x00AA00, 0x0000AA, 0xFFFF55, CYAN,     0xAA00AA,
                                  0x555555, LIGHT_GREY, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};

constexpr int MARKER_REACH = 6;  // pixels from a marker's centre to beyond its arms

int count_colour(const Image& image, uint32_t colour, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += image.at(x, y) == colour;
  return count;
}

// The drawing area of the VGA screen, a pixel inside its edges.
int in_drawing_area(const Image& image, uint32_t colour) { return count_colour(image, colour, 162, 32, 637, 446); }

// Whether something other than the background shows around the point's pixel.
bool shown_at(const Image& image, const Session& s, Point world, uint32_t background) {
  int x = 0, y = 0;
  s.pixel_of(world, x, y);
  return unlike_around(image, x, y, MARKER_REACH, background) > 0;
}

TEST(QvScreen, StartUpTilesTheVgaScreenWithTheFiveViews) {
  TemporaryDirectory directory;
  const Session::Run run = Session().screenshot("start.png").run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Image shot = read_png("start.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  struct Spot {
    const char* what;
    int x, y;
    uint32_t colour;
  } spots[] = {
      {"menu area left of the items", 3, 200, LIGHT_GREY},   {"menu area under the items", 80, 380, LIGHT_GREY},
      {"menu area's right edge", 157, 240, LIGHT_GREY},      {"palette left of the swatches", 2, 440, LIGHT_GREY},
      {"title bar", 630, 5, LIGHT_GREY},                     {"title bar's lower edge", 400, 27, LIGHT_GREY},
      {"button row between two buttons", 400, 478, LIGHT_GREY}, {"button row's upper edge", 400, 452, LIGHT_GREY},
      {"drawing area's centre", 400, 240, CYAN},             {"drawing area's upper left", 162, 32, CYAN},
      {"drawing area's right edge", 638, 240, CYAN},         {"drawing area's lower right", 637, 446, CYAN},
  };
  for (const Spot& s : spots) EXPECT_EQ(shot.at(s.x, s.y), s.colour) << s.what;
  // MAIN's nine items, red boxes right of their labels, and nothing under them.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(shot.at(140, 30 + 75 * k / 2), RED) << "item " << k;
  EXPECT_EQ(shot.at(140, 30 + 75 * 9 / 2), LIGHT_GREY);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(shot.at(228 + 80 * k, 462), RED) << "button " << k;
  // The swatches: colour c in row c / 4 from the bottom, column c % 4.
  for (int c = 0; c < 16; ++c) {
    const int x = static_cast<int>((0.0375 + 0.06 * (c % 4)) * 639);
    const int y = static_cast<int>(479 - 600 * (0.015 + 0.0375 * (c / 4)));
    EXPECT_EQ(shot.at(x, y), PALETTE[c]) << "swatch " << c;
  }
  EXPECT_GT(count_colour(shot, BLACK, 170, 2, 630, 25), 0) << "the title's text";
  EXPECT_EQ(in_drawing_area(shot, RED), 0);
}

// The first point step starts on "Element" on every adapter, so Screen is chosen.
TEST(QvScreen, OnEveryAdapterAClickInTheDrawingPlacesAPoint) {
  const Point place{10, -10};
  for (const Adapter& adapter : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(adapter.name);
    TemporaryDirectory directory;
    Session s(adapter);
    s.choose("Points").choose("Screen");
    const Session::Run run = s.at(place).dump().run("--screenshot end.png");
    ASSERT_EQ(run.status, 0) << run.err;
    const Elements drawing = run.drawing();
    const double pixel = 100 / (0.75 * adapter.width);
    ASSERT_EQ(drawing.size(), 1u) << testing::PrintToString(drawing);
    EXPECT_TRUE(drawn_as(drawing[0], marker(place), 1.5 * pixel));
    const Image shot = read_png("end.png");
    ASSERT_EQ(shot.width, adapter.width);
    ASSERT_EQ(shot.height, adapter.height);
    int x = 0, y = 0;
    s.pixel_of(place, x, y);
    EXPECT_TRUE(shown_at(shot, s, place, shot.at(x, y + 3 * MARKER_REACH)));
  }
}

TEST(QvScreen, AnUnsupportedAdapterEndsWithOneLineAndStatus1) {
  for (const char* name : {"mono", "cga-bw", "none"}) {
    SCOPED_TRACE(name);
    TemporaryDirectory directory;
    const Session::Run run = Session(Adapter{name, 0, 0, 0}).run();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
  }
}

// The cursor starts in the middle of the screen; arrows move it 10 pixels, 1 after Escape.
TEST(QvScreen, WithoutAMouseTheArrowsAndSpacePlaceAPoint) {
  TemporaryDirectory directory;
  Session s;
  s.key("Left", 24).key("Up", 17).key("Space");           // (80, 70): "Points"
  s.key("Down", 22).key("Space");                          // (80, 290): "Screen"
  s.key("Right", 32).key("Up", 5).key("Escape").key("Right", 5).key("Up", 3).key("Space");
  const Session::Run run = s.dump().run("--no-mouse");
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 1u) << testing::PrintToString(drawing);
  ASSERT_EQ(drawing[0].type, 0);
  int x = 0, y = 0;
  s.pixel_of(marker_position(drawing[0]), x, y);
  EXPECT_NEAR(x, 405, 1);
  EXPECT_NEAR(y, 237, 1);
}

// The About text hides the drawing while it shows; afterwards the drawing is back, "INFO" is
// gone and the main menu works.
TEST(QvScreen, TheAboutPagesAndTheDrawingAfterThem) {
  const Point kept{40, -40};  // where no About text reaches
  struct Case {
    const char* name;
    std::vector<std::string> choices;  // items after "About QV"
    int pages;
  } cases[] = {{"Continue, Continue, Return", {"Continue", "Continue", "Return"}, 3},
               {"Return on the first page", {"Return"}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    s.choose("Points").coordinate(kept).choose("Return").choose("About QV");
    for (size_t i = 0; i < c.choices.size(); ++i)
      s.screenshot("page" + std::to_string(i) + ".png").dump().choose(c.choices[i]);
    s.dump().screenshot("after.png").choose("Points").coordinate({0, 0});
    const Session::Run run = s.dump().run();
    ASSERT_EQ(run.status, 0) << run.err;

    for (int page = 0; page < c.pages; ++page) {
      SCOPED_TRACE(page);
      const Image shot = read_png("page" + std::to_string(page) + ".png");
      ASSERT_EQ(shot.width, 640);
      EXPECT_GT(in_drawing_area(shot, WHITE), 0);
      EXPECT_FALSE(shown_at(shot, s, kept, CYAN));
      // The last page offers "Return" alone.
      EXPECT_EQ(shot.at(140, 67), page == 2 ? LIGHT_GREY : RED);
      const Lines structures = run.structures(page);
      EXPECT_NE(std::find(structures.begin(), structures.end(), "INFO"), structures.end());
    }
    const Image after = read_png("after.png");
    EXPECT_EQ(in_drawing_area(after, WHITE), 0);
    EXPECT_TRUE(shown_at(after, s, kept, CYAN));
    const Lines structures = run.structures();
    EXPECT_EQ(std::find(structures.begin(), structures.end(), "INFO"), structures.end());
    EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker(kept)}, {1, marker({0, 0})}}));
  }
}

// A swatch chosen in the main loop or during a request colours the elements that follow.
TEST(QvScreen, ASwatchGivesNewElementsItsColour) {
  TemporaryDirectory directory;
  Session s;
  s.swatch(5).choose("Points").coordinate({-10, 0});
  s.choose("Coordinate").swatch(12).enter("10").enter("0").screenshot("end.png");
  const Session::Run run = s.dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 2u) << testing::PrintToString(drawing);
  EXPECT_EQ(drawing[0].color, 5);
  EXPECT_EQ(drawing[1].color, 12);
  const Image shot = read_png("end.png");
  int x = 0, y = 0;
  s.pixel_of({-10, 0}, x, y);
  EXPECT_GT(count_colour(shot, PALETTE[5], x - MARKER_REACH, y - MARKER_REACH, x + MARKER_REACH, y + MARKER_REACH), 0);
  s.pixel_of({10, 0}, x, y);
  EXPECT_GT(count_colour(shot, PALETTE[12], x - MARKER_REACH, y - MARKER_REACH, x + MARKER_REACH, y + MARKER_REACH), 0);
}

// The final screenshot is the last graphics screen, taken before the text mode came back.
// The prompt line lies over the bottom of the drawing area: a line drawn there runs through
// the prompts, the typed numbers and the cursor readout, and is whole again once each is erased.
TEST(QvScreen, ALineUnderThePromptLineIsWholeOnceThePromptsAreErased) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-49, -44}, {49, -44}}});
  s.move({20, 0}).move({-30, 10}).line("move 60 420").screenshot("after.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Image shot = read_png("after.png");
  ASSERT_EQ(shot.width, 640);
  int x0 = 0, x1 = 0, y = 0;
  s.pixel_of({-49, -44}, x0, y);
  s.pixel_of({49, -44}, x1, y);
  // Left of this the prompt of the moment, "Select menu item", stands on the line; the
  // readout shows only while the cursor is over the drawing area.
  const int after_prompt = 300;
  // One red pixel a column, on the row of the line or one beside it (the session maps
  // world points a pixel apart from the view at most), up to a pixel before its end.
  ASSERT_EQ(count_colour(shot, RED, x0, y - 1, x0, y + 1), 1);
  EXPECT_EQ(count_colour(shot, RED, after_prompt, y - 1, x1 - 1, y + 1), x1 - after_prompt);
}

TEST(QvScreen, ExitEndsWithStatus0AndTheLastScreen) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").coordinate({0, 0}).choose("Return").choose("Exit");
  const Session::Run run = s.run("--screenshot end.png");
  ASSERT_EQ(run.status, 0) << run.err;
  const Image shot = read_png("end.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_TRUE(shown_at(shot, s, {0, 0}, CYAN));
  EXPECT_EQ(shot.at(400, 100), CYAN);
}

}  // namespace
