// Points typed as a CAD command line takes them, Escape at any question, and the cursor's
// world position shown at the end of the prompt line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/screen_text.hpp"

namespace {

using qv::Point;

std::string shot_name(int n) { return "shot" + std::to_string(n) + ".png"; }

// Each text typed at "Enter X coordinate" (or at "Locate point") places a marker, each from the
// one before: x,y and x y whole, @dx,dy and @dx dy moved, @d<a at d along the angle a.
TEST(QvTypedEntry, APointTypedInEachFormPlacesItsMarker) {
  struct Case {
    const char* text;
    Point point;
  };
  const Case at_x[] = {
      {"10,20", {10, 20}}, {"@5,-5", {15, 15}}, {" -3 , 4 ", {-3, 4}}, {"7 8", {7, 8}},
      {"@10<90", {7, 18}}, {"@2<180", {5, 18}}, {"@1 1", {6, 19}},    {"@0,0", {6, 19}},
  };
  const Case at_locate[] = {{"1.5,2.5", {1.5, 2.5}}, {"@1<0", {2.5, 2.5}}};
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  for (const Case& c : at_x) s.enter(c.text);
  s.enter("4").enter("5");  // a number alone is x, and y is asked for
  s.choose("Screen");
  for (const Case& c : at_locate) s.enter(c.text);
  const Session::Run run = s.dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<Expected> expected;
  for (const Case& c : at_x) expected.push_back({static_cast<long>(expected.size()), marker(c.point)});
  expected.push_back({static_cast<long>(expected.size()), marker({4, 5})});
  for (const Case& c : at_locate) expected.push_back({static_cast<long>(expected.size()), marker(c.point)});
  EXPECT_TRUE(drawing_is(run.drawing(), expected, 1e-4));
  EXPECT_EQ(run.bells(), 0);
}

// Whatever GET POINT's method asks, a point typed in any form is the step's point: at its first
// pick or number question, and at a later pick (the 2nd line), where the method is left.
TEST(QvTypedEntry, APointTypedAtAnyMethodsQuestionIsThePoint) {
  struct Case {
    const char* method;
    const char* text;
    const char* saved;  // the marker's line in the drawing file
  };
  const Case cases[] = {
      {"Element", "0,0", "marker 1 2 0 1 1 0 0 0"},          {"Around Arc", "10<90", "marker 2 2 0 1 1 0 0 10"},
      {"Along Line", "@5,0", "marker 3 2 0 1 1 0 5 10"},     {"Int 2 Lines", "@5<180", "marker 4 2 0 1 1 0 0 10"},
      {"Int Arc Ln", "-2.5 4", "marker 5 2 0 1 1 0 -2.5 4"}, {"Int 2 Arcs", "2<0", "marker 6 2 0 1 1 0 2 0"},
      {"Coordinate", "3<90", "marker 7 2 0 1 1 0 0 3"},      {"Screen", "@1<0", "marker 8 2 0 1 1 0 1 3"},
  };
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-40, -20}, {40, -20}}});
  s.choose("Points").choose("Element").enter("abc").screenshot("word.png");
  for (const Case& c : cases) s.choose(c.method).enter(c.text);
  s.choose("Int 2 Lines").at({0, -20}).screenshot("second.png").enter("7,-7");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  Lines expected{"line 0 2 0 1 1 -40 -20 40 -20"};
  for (const Case& c : cases) expected.push_back(c.saved);
  expected.push_back("marker 9 2 0 1 1 0 7 -7");
  EXPECT_EQ(elements_in("session.qvd"), expected);
  EXPECT_EQ(prompt_line("word.png"), "Pick expected: click an element, or type a point\nPick any element");
  EXPECT_EQ(prompt_line("second.png"), "Pick 2nd line");
  EXPECT_EQ(run.bells(), 1);
}

// The prompt line as text: the rows under its baseline, where the CGA's button row begins, are
// left out (what is typed here has no descenders).
std::string prompt_text(const std::string& png, int x, int baseline, uint32_t ink) {
  Image image = read_png(png);
  for (int y = baseline + 1; y < image.height; ++y)
    for (int k = 0; k < image.width * 3; ++k) image.rgb[static_cast<size_t>(y) * image.width * 3 + k] = 0x80;
  return text_at(image, x, baseline, ink);
}

// A typed answer longer than the prompt line scrolls: the line shows its end, after "...", up to
// the last cell of the screen, which stays free for the next character; Backspace brings the
// whole line back, and Enter takes all of the answer, on every adapter.
TEST(QvTypedEntry, ALongTypedAnswerScrollsSoThatItsEndStaysInView) {
  struct Case {
    Adapter adapter;
    int prompt_x, baseline;  // where the prompt line starts, NDC (0.26, 0.06)
    uint32_t ink;
  } cases[] = {
      {VGA, 166, 443, 0x000000}, {EGA, 166, 322, 0x000000}, {CGA, 82, 185, 0x000000}, {HERCULES, 186, 317, 0xFFFFFF}};
  const std::string typed = "1000000.5000000000000000000000000000000," + std::string(40, '0') + "2000000.25";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    TemporaryDirectory directory;
    Session s(c.adapter);
    s.choose("Points").choose("Coordinate").type(typed).screenshot("long.png");
    s.key("Backspace", static_cast<int>(typed.size()) - 9).screenshot("short.png").type(typed.substr(9)).key("Enter");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shown = prompt_text("long.png", c.prompt_x, c.baseline, c.ink);
    const size_t columns = static_cast<size_t>((c.adapter.width - c.prompt_x) / 8);
    EXPECT_EQ(shown.size(), columns - 1) << shown;
    const size_t dots = shown.find("...");
    ASSERT_NE(dots, std::string::npos) << shown;
    const std::string end = shown.substr(dots + 3);
    EXPECT_GE(end.size(), 8u) << shown;
    EXPECT_EQ(typed.substr(typed.size() - end.size()), end) << shown;
    EXPECT_EQ(prompt_text("short.png", c.prompt_x, c.baseline, c.ink), "Enter X coordinate 1000000.5");
    EXPECT_EQ(elements_in("session.qvd"), Lines{"marker 0 2 0 1 1 0 1000000.5 2000000.25"});
  }
}

// A line's second point typed relative to its first.
TEST(QvTypedEntry, TheSecondPointOfALineIsTypedFromTheFirst) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Lines").choose("2 pts").choose("Coordinate");
  s.enter("-10,-10").enter("@20<45").enter("0,5").enter("@0,-10");
  const Session::Run run = s.dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  const double d = 20 / std::sqrt(2.0);
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, line({-10, -10}, {-10 + d, -10 + d})}, {1, line({0, 5}, {0, -5})}}));
}

// A text that is no point is refused with its reason and the bell; the question comes again.
TEST(QvTypedEntry, AMalformedPointIsRefusedWithItsReason) {
  struct Case {
    std::string text;
    const char* said;
  };
  const char* forms = "Type a point: x,y or @dx,dy or d<a or @d<a";
  const Case at_x[] = {
      {"1,2,3", "Not a number: 2,3"},
      {"5<", "Type a number"},
      {"<5", "Type a number"},
      {"@5<", "Type a number"},
      {"@,1", "Type a number"},
      {"1e309,0", "Number too large: 1e309"},
      {"@1.7e308,0", "Point out of range"},
      // More than the answer holds: what the line kept would be another point.
      {"1," + std::string(300, '2'), "Too long"},
  };
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate").enter("1.7e308,0");
  int shot = 0;
  for (const Case& c : at_x) s.enter(c.text).screenshot(shot_name(shot++));
  s.enter("1,1").choose("Screen").enter("5").screenshot("locate.png").enter("2,2");
  const Session::Run run = s.dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({1.7e308, 0})}, {1, marker({1, 1})}, {2, marker({2, 2})}}));
  EXPECT_EQ(run.bells(), static_cast<int>(std::size(at_x)) + 1);
  shot = 0;
  for (const Case& c : at_x) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(prompt_line(shot_name(shot++)), std::string(c.said) + "\nEnter X coordinate");
  }
  EXPECT_EQ(prompt_line("locate.png"), std::string(forms) + "\nLocate point");
}

// Escape leaves the command at any of its questions, as the menu's Return would, and adds
// nothing; the next command goes on as usual.
TEST(QvTypedEntry, EscapeAtAnyQuestionLeavesTheCommand) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-10, 0}, {10, 0}}});
  // At a pick, and at a typed number after the point: LINES stays on screen.
  s.choose("Lines").choose("Parallel").key("Escape").dump();
  s.choose("Horizontal").coordinate({2, 3}).type("5").key("Escape").dump();
  // At GET POINT's typed X: the point step ends as its Return would, and LINES comes back.
  s.choose("2 pts").choose("Coordinate").key("Escape");
  s.choose("2 pts").coordinate({0, 1}).coordinate({0, 2}).choose("Return").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Expected axis{0, line({-10, 0}, {10, 0})};
  EXPECT_TRUE(drawing_is(run.drawing(0), {axis}));
  EXPECT_TRUE(drawing_is(run.drawing(1), {axis}));
  EXPECT_TRUE(drawing_is(run.drawing(2), {axis, {1, line({0, 1}, {0, 2})}}));
  EXPECT_EQ(run.bells(), 0);
  EXPECT_EQ(run.messages(), Lines{});
}

// The readout ends at the right end of the prompt line on VGA (pixel 635): the longest text of
// the cursor's coordinates found there.
std::string readout(const std::string& png) {
  const Image image = read_png(png);
  std::string found;
  for (int cells = 1; cells <= 30; ++cells) {
    const std::string t = text_at(image, 635 - 8 * cells, 443, 0x000000, cells);
    if (t.size() == static_cast<size_t>(cells) && t.find('?') == std::string::npos && t[0] != ' ') found = t;
  }
  return found;
}

// The decimals of the readout's x.
size_t decimals(const std::string& text) {
  const size_t point = text.find('.'), comma = text.find(',');
  return point < comma && comma != std::string::npos ? comma - point - 1 : 0;
}

Point read_point(const std::string& text) {
  Point p{NAN, NAN};
  std::sscanf(text.c_str(), "%lf, %lf", &p.x, &p.y);
  return p;
}

// The cursor's world point, as many decimals as tell a pixel from the next; none over the menus,
// and none where a typed text would meet it.
TEST(QvTypedEntry, TheReadoutShowsWhereTheCursorIs) {
  TemporaryDirectory directory;
  Session s;
  s.move({10, -5}).screenshot("first.png");
  for (int i = 0; i < 10; ++i) s.wheel(true, {10, -5});
  s.move({10, -5}).screenshot("zoomed.png");
  s.line("move 80 200").screenshot("menus.png");
  s.choose("Points").choose("Coordinate").type(std::string(45, '1')).move({10, -5});
  s.screenshot("typed.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string first = readout("first.png"), zoomed = readout("zoomed.png");
  const Point at = read_point(first), zoomed_at = read_point(zoomed);
  EXPECT_NEAR(at.x, 10, 0.3) << first;
  EXPECT_NEAR(at.y, -5, 0.3) << first;
  EXPECT_EQ(decimals(first), 1u) << first;
  EXPECT_NEAR(zoomed_at.x, 10, 0.3) << zoomed;
  EXPECT_NEAR(zoomed_at.y, -5, 0.3) << zoomed;
  EXPECT_EQ(decimals(zoomed), 2u) << zoomed;
  EXPECT_EQ(readout("menus.png"), "");
  EXPECT_EQ(readout("typed.png"), "");
}

}  // namespace
