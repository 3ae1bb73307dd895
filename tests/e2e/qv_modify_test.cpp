// The commands on a selection (move, copy, rotate, scale, mirror, erase), and the selection
// itself: clicks that take the nearest element, window and crossing boxes, all, the previous
// selection. Checked through the drawing the dump lists, against coordinates worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

// Line 0 from (0, 0) to (10, 0), line 1 one and a half units above it (7.2 pixels on VGA), and
// circle 2 of radius 5 about (30, 0); MAIN on screen.
Session& fixture(Session& s) {
  // The drawing order fixes the ids the tests rely on: the lines get 0 and 1, the circle 2. The
  // three points lie 5 from (30, 0), which makes the centre and radius of CIRCLE_2.
  lines_through(s, {{{0, 0}, {10, 0}}, {{0, 1.5f}, {10, 1.5f}}});
  return circles_through(s, {{{35, 0}, {30, 5}, {25, 0}}});
}

// The fixture's elements as the dump should list them, each with its id. Changing the fixture
// means changing these three and the results worked out from them below.
const Expected LINE_0{0, line({0, 0}, {10, 0})};
const Expected LINE_1{1, line({0, 1.5f}, {10, 1.5f})};
const Expected CIRCLE_2{2, circle({30, 0}, 5)};

// Types two opposite corners of a box, after "w" or "c" has chosen its kind.
Session& corners(Session& s, const char* a, const char* b) { return s.enter(a).enter(b); }

// What erase leaves shows what the selection took.
TEST(QvSelection, ClicksBoxesAllAndThePreviousSelectionTakeTheirElements) {
  struct Case {
    const char* name;
    std::function<void(Session&)> select;  // at "Select elements (Enter ends)"
    // The elements still there after the erase, under their old ids.
    std::vector<Expected> left;
  } cases[] = {
      // A unit is 4.8 pixels: 2.4 pixels from line 0 and 4.8 from line 1.
      {"a click takes the nearest element",
       [](Session& s) {
         s.at({5, 0.5f});
       },
       {LINE_1, CIRCLE_2}},
      {"a second click gives it back",
       [](Session& s) {
         s.at({5, 0.5f}).at({5, 0.5f}).at({5, 1.3f});
       },
       {LINE_0, CIRCLE_2}},
      {"a click further than 5 pixels takes nothing",
       [](Session& s) {
         s.at({5, 3});
       },
       {LINE_0, LINE_1, CIRCLE_2}},
      {"a window takes what lies wholly inside",
       [](Session& s) { corners(s.enter("w"), "-1,-1", "31,2"); },
       {CIRCLE_2}},
      {"a crossing box takes what it touches too",
       [](Session& s) { corners(s.enter("c"), "8,-1", "26,0.5"); },
       {LINE_1}},
      {"all", [](Session& s) { s.enter("all"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    fixture(s).enter("erase");
    c.select(s);
    // Enter ends the selection and erases it; Escape then leaves the command before the dump.
    s.key("Enter").key("Escape").dump();
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(), c.left)) << testing::PrintToString(run.drawing());
  }
}

TEST(QvSelection, PTakesThePreviousSelectionAgain) {
  TemporaryDirectory directory;
  Session s;
  // The click at (30, 5) is on the top of the circle. The first dump shows that undo brought both
  // elements back, which "p" needs in order to find them again.
  fixture(s).enter("erase").at({5, 0}).at({30, 5}).key("Enter").key("Escape").key("Ctrl+Z").dump();
  s.enter("erase").enter("p").key("Enter").key("Escape").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {LINE_0, LINE_1, CIRCLE_2})) << testing::PrintToString(run.drawing(0));
  EXPECT_TRUE(drawing_is(run.drawing(1), {LINE_1})) << testing::PrintToString(run.drawing(1));
}

TEST(QvSelection, TheMessageLineCountsAndAnEmptySelectionEndsTheCommand) {
  TemporaryDirectory directory;
  Session s;
  fixture(s).enter("move").at({5, 0}).at({30, 5}).screenshot("two.png").key("Enter");
  // Return leaves the first move at its point question, with nothing moved. The second move gets
  // Enter with no element selected.
  s.choose("Return").enter("move").key("Enter").screenshot("none.png").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("two.png"), "2 selected\nSelect elements (Enter ends)");
  // "Select menu item" in place of a question from move shows that the command has ended.
  EXPECT_EQ(prompt_line("none.png"), "Nothing selected\nSelect menu item");
  EXPECT_TRUE(drawing_is(run.drawing(), {LINE_0, LINE_1, CIRCLE_2}));
}

// Every command on line 0 and circle 2, the elements keeping their ids and places.
TEST(QvModify, EachCommandCarriesTheSelection) {
  // The name serves both as the trace and as the command typed, so it must be spelled as qv knows
  // it.
  struct Case {
    const char* name;
    std::function<void(Session&)> answers;  // after the selection
    std::vector<Expected> drawing;
  } cases[] = {
      {"move",
       [](Session& s) {
         // The second point less the first is the shift: (3, 4) is added to both ends of the line
         // and to the circle's centre.
         s.coordinate({0, 0}).coordinate({3, 4});
       },
       {{0, line({3, 4}, {13, 4})}, LINE_1, {2, circle({33, 4}, 5)}}},
      {"rotate",
       [](Session& s) {
         // A quarter turn about the origin takes (x, y) to (-y, x), so the centre (30, 0) goes to
         // (0, 30) and the radius stays.
         s.coordinate({0, 0}).enter("90");
       },
       {{0, line({0, 0}, {0, 10})}, LINE_1, {2, circle({0, 30}, 5)}}},
      {"scale",
       [](Session& s) {
         // Distances from the base point double, and so does the radius: the centre goes from 30
         // to 60, the radius from 5 to 10.
         s.coordinate({0, 0}).enter("2");
       },
       {{0, line({0, 0}, {20, 0})}, LINE_1, {2, circle({60, 0}, 10)}}},
      {"mirror",
       [](Session& s) {
         // The two points make the y axis the mirror line, so x changes sign. With "n" the
         // mirrored elements take the place of the originals and keep their ids.
         s.coordinate({0, 0}).coordinate({0, 1}).enter("n");
       },
       {{0, line({0, 0}, {-10, 0})}, LINE_1, {2, circle({-30, 0}, 5)}}},
      {"mirror",
       [](Session& s) {
         // With "y" the originals stay and the mirrored ones are added at the end under the next
         // ids, 3 and 4.
         s.coordinate({0, 0}).coordinate({0, 1}).enter("y");
       },
       {LINE_0, LINE_1, CIRCLE_2, {3, line({0, 0}, {-10, 0})}, {4, circle({-30, 0}, 5)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    fixture(s).enter(c.name).at({5, 0}).at({30, 5}).key("Enter");
    c.answers(s);
    // The first dump shows the result, the second the drawing after a single undo, which must take
    // back the whole command for both elements.
    s.dump().key("Ctrl+Z").dump();
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(0), c.drawing)) << testing::PrintToString(run.drawing(0));
    EXPECT_TRUE(drawing_is(run.drawing(1), {LINE_0, LINE_1, CIRCLE_2}, 0))
        << "undone: " << testing::PrintToString(run.drawing(1));
  }
}

TEST(QvModify, CopyAddsOneCopyPerNewPointWithNewIds) {
  TemporaryDirectory directory;
  Session s;
  // The first point is the base and each later one places a copy, measured from that base: the
  // second copy is at y = 10, not at 15 as it would be if shifts added up.
  fixture(s).enter("copy").at({5, 0}).key("Enter").coordinate({0, 0}).coordinate({0, 5}).coordinate({0, 10});
  s.choose("Return").dump().choose("Points").coordinate({1, 1}).choose("Return").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      drawing_is(run.drawing(0), {LINE_0, LINE_1, CIRCLE_2, {3, line({0, 5}, {10, 5})}, {4, line({0, 10}, {10, 10})}}))
      << testing::PrintToString(run.drawing(0));
  // The copies took 3 and 4, so the marker drawn after them gets 5.
  EXPECT_EQ(run.drawing(1).back().id, 5) << "the next element takes the next id";
}

TEST(QvModify, OneUndoTakesBackEveryCopyOfACopyCommand) {
  TemporaryDirectory directory;
  Session s;
  // Three points make two copies, and the single Ctrl+Z below must remove both.
  fixture(s).enter("copy").at({5, 0}).key("Enter").coordinate({0, 0}).coordinate({0, 5}).coordinate({0, 10});
  s.choose("Return").key("Ctrl+Z").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {LINE_0, LINE_1, CIRCLE_2}, 0)) << testing::PrintToString(run.drawing(0));
}

// A refused factor repeats just its own question, while a refused mirror line goes back to the
// selection.
TEST(QvModify, ImpossibleAnswersSayWhyAndAskAgain) {
  struct Case {
    const char* command;
    std::function<void(Session&)> answers;
    const char* said;
  } cases[] = {
      {"scale",
       [](Session& s) {
         s.coordinate({0, 0}).enter("0");
       },
       "Factor must be more than 0\nEnter factor"},
      {"mirror",
       [](Session& s) {
         s.coordinate({1, 1}).coordinate({1, 1}).enter("y");
       },
       "The mirror line needs two points apart\nSelect elements (Enter ends)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TemporaryDirectory directory;
    Session s;
    fixture(s).enter(c.command).at({5, 0}).key("Enter");
    c.answers(s);
    s.screenshot("said.png").dump();
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(prompt_line("said.png"), c.said);
    // One bell means that the other answers were accepted and the bad one was refused once.
    EXPECT_EQ(run.bells(), 1);
    EXPECT_TRUE(drawing_is(run.drawing(), {LINE_0, LINE_1, CIRCLE_2}));
  }
}

// One of every kind the DRAW menu, Lines and Points make, turned a quarter about the origin:
// (x, y) goes to (-y, x); and undone to the very bytes saved before.
TEST(QvModify, RotateTurnsEveryKindAndUndoGivesTheSameBytes) {
  TemporaryDirectory directory;
  Session s;
  // Elements are numbered in the order drawn, so the expected list below follows the order of
  // these steps.
  lines_through(s, {{{0, 0}, {10, 0}}});
  s.choose("Points").coordinate({3, 4}).choose("Return").choose("Draw");
  s.choose("Circle").coordinate({10, 5}).enter("7").choose("Return");
  // Centre, start and end: a quarter from 0 to 90 degrees. Turned, it starts at 90 and still spans
  // 90, the last two numbers of its record.
  s.choose("Arc").coordinate({0, 0}).coordinate({10, 0}).coordinate({0, 10}).choose("Return");
  // The corners give the centre (10, 5), which turns to (-5, 10). The sides stay 20 and 10, and
  // the turn appears as the rectangle's own angle, 90.
  s.choose("Rectangle").coordinate({0, 0}).coordinate({20, 10}).choose("Return");
  // The first Return ends the points, the second goes back to the menu that holds Text.
  s.choose("Polyline").coordinate({0, 0}).coordinate({10, 0}).coordinate({10, 10}).choose("Return").choose("Return");
  s.choose("Text").coordinate({1, 2}).enter("hi").choose("Return");
  s.enter("saveas").enter("before.qvd");
  s.enter("rotate").enter("all").key("Enter").coordinate({0, 0}).enter("90").key("Escape");
  // The turned drawing is saved before the undo, so one run yields all three files to compare.
  s.enter("saveas").enter("turned.qvd").key("Ctrl+Z").enter("saveas").enter("undone.qvd");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines turned = elements_in("turned.qvd");
  const Lines expected = {
      "line 0 2 0 1 1 0 0 0 10",
      "marker 1 2 0 1 1 0 -4 3",
      "circle 2 2 0 1 1 -5 10 7",
      "arc 3 2 0 1 1 0 0 10 90 90",
      "rect 4 2 0 1 1 -5 10 20 10 0 90",
      "polyline 5 2 0 1 1 5 0 3 0 0 0 10 -10 10",
      "text 6 2 0 1 1 -2 1 \"hi\" 0 0 0 0",
  };
  // Stops here if the counts differ, as the loop indexes both lists together.
  ASSERT_EQ(turned.size(), expected.size()) << testing::PrintToString(turned);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(alike(turned[i], expected[i])) << turned[i];
  // The two files are compared as whole texts, so a coordinate turned back with even its last
  // digit changed would fail.
  EXPECT_EQ(file_text("undone.qvd"), file_text("before.qvd"));
}

TEST(QvModify, ExplodeBreaksRectanglesAndPolylinesIntoLines) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Draw").choose("Rectangle").coordinate({0, 0}).coordinate({10, 5}).choose("Return");
  s.choose("Polyline").coordinate({20, 0}).coordinate({30, 0}).coordinate({30, 10}).choose("Return").choose("Return");
  // This Return leaves the Draw menu; the two before it ended the polyline.
  s.choose("Return").enter("explode").enter("all").key("Enter").key("Escape").enter("saveas").enter("d.qvd");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines parts = elements_in("d.qvd");
  ASSERT_EQ(parts.size(), 6u) << testing::PrintToString(parts);
  // The rectangle's four sides and the polyline's two segments, with the next ids.
  const Lines sides = {"0 0 10 0", "10 0 10 5", "10 5 0 5", "0 5 0 0", "20 0 30 0", "30 0 30 10"};
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(parts[i]);
    // The rectangle and polyline had ids 0 and 1 and are gone, so the six lines are numbered from
    // 2 to 7.
    EXPECT_EQ(parts[i].rfind("line " + std::to_string(i + 2) + " 2 0 1 1 ", 0), 0u);
    // Cuts off the kind, id and attributes: " 1 1 " is five characters long, and what follows it
    // is the four coordinates.
    const std::string ends = parts[i].substr(parts[i].find(" 1 1 ") + 5);
    EXPECT_TRUE(std::any_of(sides.begin(), sides.end(), [&](const std::string& side) { return alike(ends, side); }));
  }
}

TEST(QvModify, PropertiesChangeTheSelectionOrWhatIsDrawnNext) {
  TemporaryDirectory directory;
  Session s;
  lines_through(s, {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}});
  s.enter("properties").at({5, 0}).key("Enter").enter("4").enter("2").enter("3");
  s.at({5, 5}).key("Enter").swatch(7).key("Enter").key("Enter").key("Escape");
  // With nothing selected, the answers apply to what is drawn next: the marker gets colour 5, and
  // the empty answers leave its style and width as they were.
  s.enter("properties").key("Enter").enter("5").enter("").enter("");
  s.choose("Points").coordinate({1, 1}).choose("Return").enter("saveas").enter("d.qvd");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(elements_in("d.qvd"),
            (Lines{"line 0 4 2 3 1 0 0 10 0", "line 1 7 0 1 1 0 5 10 5", "marker 2 5 0 1 1 0 1 1"}));
}

}  // namespace
