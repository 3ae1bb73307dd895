// Running snaps: a move near a feature of the drawing, then a click, gives the feature's exact
// point, checked through the drawing file qv writes; the glyph and the name show after the move.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/screen_text.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

std::string shortest(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// A point typed whole at "Enter X coordinate", every digit of it.
Session& typed(Session& s, Point p) { return s.choose("Coordinate").enter(shortest(p.x) + "," + shortest(p.y)); }

// The fixture: line A from (-40, -20) to (-10.123456789, 17.3), line B along y = 0 from -45 to
// -5, a circle of radius 12.5 about (20.5, 5.25) and a rectangle from (0.5, -25) to (40, -10).
constexpr Point A1{-40, -20}, A2{-10.123456789, 17.3};
constexpr Point CENTRE{20.5, 5.25};
constexpr double RADIUS = 12.5;

Session& fixture(Session& s) {
  s.choose("Lines").choose("2 pts");
  typed(typed(s, A1), A2);
  typed(typed(s, {-45, 0}), {-5, 0});
  s.choose("Return").choose("Return").choose("Draw").choose("Circle");
  typed(s, CENTRE).enter(shortest(RADIUS));
  s.choose("Return").choose("Rectangle");
  typed(typed(s, {0.5, -25}), {40, -10});
  return s.choose("Return").choose("Return");
}

// A line from `from`, typed, to the point a click near `near` takes.
Session& line_to_click(Session& s, Point from, Point near) {
  s.choose("Lines").choose("2 pts");
  typed(s, from).choose("Screen").move(near).at(near);
  return s.choose("Return").choose("Return");
}

// The numbers of the last element line of the drawing file.
std::vector<double> last_numbers(const std::string& file) {
  const Lines lines = elements_in(file);
  std::vector<double> numbers;
  if (lines.empty()) return numbers;
  std::istringstream words(lines.back());
  std::string word;
  words >> word;
  for (double v; words >> v;) numbers.push_back(v);
  return numbers;
}

// The last line's second end.
Point last_end(const std::string& file) {
  const std::vector<double> n = last_numbers(file);
  return n.size() < 4 ? Point{NAN, NAN} : Point{n[n.size() - 2], n[n.size() - 1]};
}

TEST(QvSnaps, EachKindTakesItsFeaturesExactPoint) {
  // Where A crosses y = 0, and the tangent from (20.5, 40) that touches the circle on its right.
  const double across = 20 / (A2.y - A1.y);
  const Point meeting{A1.x + across * (A2.x - A1.x), 0};
  const Point above{20.5, 40};
  const double turn = std::acos(RADIUS / (above.y - CENTRE.y));
  const Point tangent{CENTRE.x + RADIUS * std::cos(std::numbers::pi / 2 - turn),
                      CENTRE.y + RADIUS * std::sin(std::numbers::pi / 2 - turn)};
  const Point far{45, -35};
  struct Case {
    const char* kinds;
    Point from;
    Point feature;
    bool exact;  // a point of the drawing file, taken bit for bit
  };
  const Case cases[] = {
      {"end", far, A2, true},
      {"end", far, {40, -10}, true},  // a rectangle's corner
      {"mid", far, {(A1.x + A2.x) / 2, (A1.y + A2.y) / 2}, false},
      {"cen", far, CENTRE, true},
      {"qua", far, {CENTRE.x + RADIUS, CENTRE.y}, false},
      {"int", far, meeting, false},
      {"per", {-20, -30}, {-20, 0}, false},
      {"tan", above, tangent, false},
      {"end,mid,cen,qua,int,per,tan,nea", far, A2, true},
  };
  for (const Adapter& adapter : {VGA, EGA, CGA, HERCULES}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(adapter.name) + " " + c.kinds);
      TemporaryDirectory directory;
      Session s(adapter);
      fixture(s).enter(std::string("snap ") + c.kinds);
      // About 0.4 units off in both directions: under 6 pixels on every adapter.
      line_to_click(s, c.from, {c.feature.x + 0.4, c.feature.y - 0.3}).choose("Exit");
      const Session::Run run = s.run();
      ASSERT_EQ(run.status, 0) << run.err;
      const Point end = last_end("session.qvd");
      if (c.exact) {
        EXPECT_EQ(end.x, c.feature.x);
        EXPECT_EQ(end.y, c.feature.y);
      }
      EXPECT_NEAR(end.x, c.feature.x, 1e-9);
      EXPECT_NEAR(end.y, c.feature.y, 1e-9);
    }
  }
}

TEST(QvSnaps, NearestTakesThePointOnTheElementAndOffLeavesTheClickAsItWas) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "nearest" : "off");
    TemporaryDirectory directory;
    Session s;
    fixture(s);
    if (on) s.enter("snap nea");
    line_to_click(s, {45, -35}, {-30, 0.5}).choose("Exit");
    ASSERT_EQ(s.run().status, 0);
    const Point end = last_end("session.qvd");
    EXPECT_NEAR(end.x, -30, 0.3);
    if (on) EXPECT_EQ(end.y, 0);
    else EXPECT_NEAR(end.y, 0.5, 0.3);
  }
}

TEST(QvSnaps, TheCommandAndItsKeyTurnThemOnAndOffAndTheCommandRefusesAKindItDoesNotKnow) {
  TemporaryDirectory directory;
  Session s;
  s.enter("snap").screenshot("on.png").enter("snap").screenshot("off.png").enter("snap end,cen");
  s.screenshot("chosen.png").enter("snap end,corner").screenshot("refused.png");
  s.enter("snap Off").screenshot("said-off.png").enter("snap off").screenshot("still-off.png");
  s.enter("snap on").screenshot("said-on.png");
  // Ctrl+F at a question turns them off and on again, and the question is asked again.
  s.choose("Points").choose("Screen").key("Ctrl+F").screenshot("key-off.png").key("Ctrl+F").screenshot("key-on.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("on.png"), "Snaps on: end mid cen qua int per tan nea\nSelect menu item");
  EXPECT_EQ(prompt_line("off.png"), "Snaps off\nSelect menu item");
  EXPECT_EQ(prompt_line("chosen.png"), "Snaps on: end cen\nSelect menu item");
  EXPECT_EQ(prompt_line("refused.png"), "Unknown snap: corner (end mid cen qua int per tan nea)\nSelect menu item");
  EXPECT_EQ(prompt_line("said-off.png"), "Snaps off\nSelect menu item");
  EXPECT_EQ(prompt_line("still-off.png"), "Snaps off\nSelect menu item");
  EXPECT_EQ(prompt_line("said-on.png"), "Snaps on: end cen\nSelect menu item");
  EXPECT_EQ(prompt_line("key-off.png"), "Snaps off\nLocate point");
  EXPECT_EQ(prompt_line("key-on.png"), "Snaps on: end cen\nLocate point");
  EXPECT_EQ(run.bells(), 1);
}

TEST(QvSnaps, AMoveShowsTheGlyphAndTheNameBeforeAnyClick) {
  TemporaryDirectory directory;
  Session s;
  fixture(s).enter("snap").choose("Lines").choose("2 pts").choose("Screen").screenshot("before.png");
  s.move({CENTRE.x + 0.3, CENTRE.y + 0.3}).screenshot("waiting.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Image before = read_png("before.png"), waiting = read_png("waiting.png");
  ASSERT_GT(waiting.width, 0);
  // The name ends at the right of the message line, the line above the prompt's.
  EXPECT_EQ(text_at(waiting, 635 - 6 * 8, 443 - 16, 0x000000), "Centre");
  EXPECT_EQ(text_at(before, 635 - 6 * 8, 443 - 16, 0x000000), "");
  // The circle glyph about the centre's pixel (one pixel either way, as pixels round), and
  // nothing else changed about it.
  const std::vector<std::string> circle = {"..#####..", ".#.....#.", "#.......#", "#.......#", "#.......#",
                                           "#.......#", "#.......#", ".#.....#.", "..#####.."};
  int x = 0, y = 0;
  s.pixel_of(CENTRE, x, y);
  const auto changed_as_circle_about = [&](int cx, int cy) {
    for (int j = -6; j <= 6; ++j)
      for (int i = -6; i <= 6; ++i) {
        const bool in_glyph = std::abs(i) <= 4 && std::abs(j) <= 4 && circle[size_t(j) + 4][size_t(i) + 4] == '#';
        if ((waiting.at(cx + i, cy + j) != before.at(cx + i, cy + j)) != in_glyph) return false;
      }
    return true;
  };
  bool found = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) found = found || changed_as_circle_about(x + dx, y + dy);
  EXPECT_TRUE(found);
}

}  // namespace
