// How qv gets a point through its GET POINT menu, seen in the markers "Points" places: every
// method, a method that finds no point, typed numbers that are not numbers or not finite.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"

namespace {

using qv::Point;

Session& circle_of_radius_5(Session& s) { return circles_through(s, {{{5, 0}, {0, 5}, {-5, 0}}}); }
Session& line_0_to_10(Session& s) { return lines_through(s, {{{0, 0}, {10, 0}}}); }

TEST(QvPointStep, EveryMethodGivesItsPoint) {
  struct Case {
    const char* name;
    std::function<void(Session&)> drawing;  // from start-up back to the main menu
    size_t elements;
    std::function<void(Session&)> method;   // while "Points" shows GET POINT
    Point point;
    double tolerance;
  };
  const Case cases[] = {
      {"Element on a marker",
       [](Session& s) { s.choose("Points").coordinate({3, 4}).choose("Return"); }, 1,
       [](Session& s) { s.choose("Element").at({3, 4}); }, {3, 4}, 1e-4},
      {"Element on a line near its first end", line_0_to_10, 1,
       [](Session& s) { s.choose("Element").at({1.5, 0}); }, {0, 0}, 1e-4},
      {"Element on a line near its second end", line_0_to_10, 1,
       [](Session& s) { s.choose("Element").at({8.5, 0}); }, {10, 0}, 1e-4},
      {"Element on a line near its middle", line_0_to_10, 1,
       [](Session& s) { s.choose("Element").at({5.5, 0}); }, {5, 0}, 1e-4},
      {"Element on a circle: its centre", circle_of_radius_5, 1,
       [](Session& s) { s.choose("Element").at({0, -5}); }, {0, 0}, 1e-4},
      {"Around Arc by 90 degrees", [](Session& s) { circles_through(s, {{{10, 0}, {0, 10}, {-10, 0}}}); }, 1,
       [](Session& s) { s.choose("Around Arc").at({0, -10}).enter("90"); }, {0, 10}, 1e-3},
      {"Along Line from the end nearer the pick, away from the first point", line_0_to_10, 1,
       [](Session& s) { s.choose("Along Line").at({8, 0}).enter("3"); }, {13, 0}, 1e-4},
      {"Along Line from the first end", line_0_to_10, 1,
       [](Session& s) { s.choose("Along Line").at({2, 0}).enter("3"); }, {3, 0}, 1e-4},
      {"Int 2 Lines",
       [](Session& s) { lines_through(s, {{{-10, 1}, {10, 1}}, {{2, -10}, {2, 10}}}); }, 2,
       [](Session& s) { s.choose("Int 2 Lines").at({-5, 1}).at({2, -5}); }, {2, 1}, 1e-4},
      {"Int Arc Ln: the intersection nearer the circle's pick",
       [](Session& s) { lines_through(circle_of_radius_5(s), {{{-10, 3}, {10, 3}}}); }, 2,
       [](Session& s) { s.choose("Int Arc Ln").at({5, 0}).at({-8, 3}); }, {4, 3}, 1e-4},
      {"Int 2 Arcs: the intersection nearer the first circle's pick",
       [](Session& s) { circles_through(s, {{{5, 0}, {0, 5}, {-5, 0}}, {{11, 0}, {6, 5}, {1, 0}}}); }, 2,
       [](Session& s) { s.choose("Int 2 Arcs").at({4, -3}).at({11, 0}); }, {3, -4}, 1e-4},
      {"Coordinate", [](Session&) {}, 0,
       [](Session& s) { s.choose("Coordinate").enter("12.5").enter("-3"); }, {12.5, -3}, 0},
      // A click lands on a pixel: a fifth of a unit.
      {"Screen", [](Session&) {}, 0, [](Session& s) { s.choose("Screen").at({7, -8}); }, {7, -8}, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    c.drawing(s);
    c.method(s.choose("Points"));
    const Session::Run run = s.dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    const Elements drawing = run.drawing();
    ASSERT_EQ(drawing.size(), c.elements + 1) << testing::PrintToString(drawing);
    EXPECT_TRUE(drawn_as(drawing.back(), marker(c.point), c.tolerance));
    EXPECT_EQ(run.bells(), 0);
  }
}

// The label of an item of the VGA menu area is drawn in black when it is highlighted, in white
// on red otherwise.
bool highlighted(const Image& shot, int k) {
  const int centre = 30 + 75 * k / 2;
  for (int y = centre - 8; y <= centre + 4; ++y)
    for (int x = 16; x <= 150; ++x)
      if (shot.at(x, y) == 0) return true;
  return false;
}

// The method chosen last is highlighted again at the next point.
TEST(QvPointStep, TheChosenMethodStaysHighlightedForTheNextPoint) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").screen({1, 1}).screenshot("screen.png").coordinate({2, 2}).screenshot("coordinate.png");
  const Session::Run run = s.dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.drawing().size(), 2u);
  struct Case {
    const char* shot;
    int place;  // the method's item from the top of GET POINT
  } cases[] = {{"screen.png", 7}, {"coordinate.png", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    const Image shot = read_png(c.shot);
    ASSERT_EQ(shot.height, 480);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(highlighted(shot, k), k == c.place) << k;
  }
}

// Parallel lines meet nowhere: the bell, and the method asks again from its first pick.
TEST(QvPointStep, AMethodThatFindsNoPointRingsAndAsksAgain) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{-10, 0}, {10, 0}}, {{-10, 5}, {10, 5}}, {{2, -10}, {2, 10}}});
  s.choose("Points").choose("Int 2 Lines").at({-5, 0}).at({-5, 5}).dump();
  const Session::Run run = s.at({2, -5}).at({-5, 5}).dump().run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.bells(), 1);
  EXPECT_EQ(run.drawing(0).size(), 3u);
  const Elements drawing = run.drawing();
  ASSERT_EQ(drawing.size(), 4u);
  EXPECT_TRUE(drawn_as(drawing.back(), marker({2, 5})));
}

// A typed number is a decimal number with nothing else about it but blanks. Anything else is
// refused with its reason on the prompt line and the bell, and the question comes again.
TEST(QvPointStep, ATypedTextThatIsNoDecimalNumberIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::function<void(Session&)> x;  // typed without Enter
    const char* refusal;              // the reason said, or nullptr for a number taken
    double value;                      // the x taken
  };
  auto typed = [](const std::string& text) { return [text](Session& s) { s.type(text); }; };
  const Case cases[] = {
      {"abc", typed("abc"), "Not a number: abc", 0},
      {"letters after the number", typed("12abc"), "Not a number: 12abc", 0},
      {"a hexadecimal number", typed("0x10"), "Not a number: 0x10", 0},
      {"--5", typed("--5"), "Not a number: --5", 0},
      {"a sign alone", typed("-"), "Not a number: -", 0},
      {"an exponent without digits", typed("1e"), "Not a number: 1e", 0},
      {"infinity", typed("inf"), "Not a number: inf", 0},
      {"nothing", typed(""), "Type a number", 0},
      {"blanks alone", typed("   "), "Type a number", 0},
      {"too large for a double", typed("1e309"), "Number too large: 1e309", 0},
      {"an arrow key, typed as its letter", [](Session& s) { s.type("5").key("Up").type("1"); }, "Not a number: 5H1", 0},
      {"blanks about the number", typed(" 12 "), nullptr, 12},
      {"a tab before", [](Session& s) { s.key("09").type("5"); }, nullptr, 5},
      {"a plus sign", typed("+5"), nullptr, 5},
      {"a point first", typed(".5"), nullptr, 0.5},
      {"a point last", typed("5."), nullptr, 5},
      {"an exponent", typed("-2.5e1"), nullptr, -25},
      {"a number too small for a double", typed("1e-50"), nullptr, 0},
      {"a number too small for a double", typed("1e-400"), nullptr, 0},
      {"a Backspace", [](Session& s) { s.type("57").key("Backspace"); }, nullptr, 5},
  };
  constexpr double TAKEN_AFTER_REFUSAL = 7;
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  int refused = 0;
  for (const Case& c : cases) {
    c.x(s);
    s.key("Enter");
    if (c.refusal) s.screenshot("refused" + std::to_string(refused++) + ".png").enter("7");
    s.enter("1");
  }
  const Session::Run run = s.dump().choose("Return").choose("Exit").run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.bells(), refused);
  std::vector<Expected> expected;
  refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expected.push_back({static_cast<long>(expected.size()), marker({c.refusal ? TAKEN_AFTER_REFUSAL : c.value, 1})});
    if (c.refusal) {
      EXPECT_EQ(prompt_line("refused" + std::to_string(refused++) + ".png"),
                std::string(c.refusal) + "\nEnter X coordinate");
    }
  }
  EXPECT_TRUE(drawing_is(run.drawing(), expected, 0));
}

// Each refused text rings the bell and the same question comes again; the numbers typed then
// place their markers with the ids in turn.
TEST(QvPointStep, ATypedNumberThatIsNotFiniteIsAskedAgain) {
  const std::vector<std::string> refused = {"nan", "inf", "-INF", "-inf", "1e309", "-1e309", std::string(250, '9') + "e99"};
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  for (const std::string& text : refused) s.enter(text);
  s.enter("4");
  for (const std::string& text : refused) s.enter(text);
  s.enter("5").enter("6").enter("7");
  const Session::Run run = s.dump().choose("Return").choose("Exit").run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.bells(), static_cast<int>(2 * refused.size()));
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({4, 5})}, {1, marker({6, 7})}}));
}

// While a line asks for its distance the GET POINT menu is still up; choosing one of its
// items leaves the command, and the LINES menu comes back: its first item draws a line.
TEST(QvPointStep, LeavingHorizontalOrVerticalAtItsDistanceBringsTheLinesMenuBack) {
  for (const char* command : {"Horizontal", "Vertical"}) {
    SCOPED_TRACE(command);
    TemporaryDirectory directory;
    Session s;
    s.choose("Lines").choose(command).coordinate({2, 3}).choose("Screen").dump();
    const Session::Run run = s.choose("2 pts").coordinate({1, 1}).coordinate({2, 2}).dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(0), {}));
    EXPECT_TRUE(drawing_is(run.drawing(), {{0, line({1, 1}, {2, 2})}}));
  }
}

}  // namespace
