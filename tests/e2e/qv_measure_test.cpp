// The measures on qv's command line: dist, angle, area and list, each on a small drawing, their
// answers read off the message line against values worked out by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

// A line along y = -30 and one at 45 degrees from its left end; a circle of radius 10; a
// rectangle 20 by 10; a closed 10 by 10 square; an open polyline of seven points, 30 long.
const char* const FIXTURE =
    "QV drawing 1\n"
    "structure \"S1\"\n"
    "line 1 2 0 1 1 -40 -30 40 -30\n"
    "line 2 2 0 1 1 -40 -30 -10 0\n"
    "circle 3 2 0 1 1 20 10 10\n"
    "rect 4 2 0 1 1 -25 20 20 10 0 0\n"
    "polyline 5 2 0 1 1 5 1 4 30 -20 40 -20 40 -10 30 -10\n"
    "polyline 6 14 3 1 1 5 0 7 -5 -15 0 -15 5 -15 5 -10 5 -5 0 -5 -5 -5\n"
    "end\n";

// Where a click picks each of them.
constexpr Point ON_LINE{0, -30}, ON_SLANTED_LINE{-25, -15}, ON_CIRCLE{30, 10}, ON_RECTANGLE{-25, 15},
    ON_SQUARE{35, -20}, ON_OPEN_POLYLINE{0, -15};

// What the message line says above the question after it.
std::string said(const std::string& png) {
  // The text read off the picture comes as lines joined by '\n', with the question last. From "2
  // selected\nSelect elements (Enter ends)" this keeps "2 selected"; an answer of several lines
  // keeps its inner line breaks.
  const std::string shown = prompt_line(png);
  const size_t last = shown.rfind('\n');
  // A question with nothing above it gives an empty string, so a measure that says nothing fails
  // the comparison instead of having its question taken for the answer.
  return last == std::string::npos ? "" : shown.substr(0, last);
}

// Writes the drawing under a relative name, so the caller makes its TemporaryDirectory first. The
// stream is a temporary that closes at the end of its statement, so the whole text is written out
// before qv opens the file.
Session::Run run_on_fixture(Session& s) {
  std::ofstream("m.qvd") << FIXTURE;
  return s.run("", "m.qvd");
}

// A row of the tables below. Typed answers go in before the clicks, so a case that needs a click
// first and typing after it does not fit here.
struct Case {
  const char* what;
  std::vector<std::string> typed;  // after the command's name: each answer and Enter, or a menu item
  std::vector<Point> clicks;       // then these picks
  // The whole text above the next question, line breaks included, not just a part of it.
  const char* said;
};

// Plays the command, its answers and its clicks in a new session per case, so no case sees
// another's state. The picture is taken after the last input, and can be read only once
// run_on_fixture has played the script.
void check(const char* command, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory directory;
    Session s;
    s.enter(command);
    // A capital first letter means a menu item, such as "Return" or "Element"; numbers and "@3,4"
    // are typed. For an empty answer, answer[0] is the terminating null, which is no capital, so
    // it becomes a bare Enter.
    for (const std::string& answer : c.typed) std::isupper(answer[0]) ? s.choose(answer) : s.enter(answer);
    for (const Point& p : c.clicks) s.at(p);
    s.screenshot("said.png");
    const Session::Run run = run_on_fixture(s);
    // A failed ASSERT returns from check, so the later cases of the table are skipped.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(said("said.png"), c.said);
  }
}

// Directions run counterclockwise from +x through the full circle, so straight down is 270, not
// -90. Lengths show at least three decimals, and more when a typed coordinate has more, while the
// angle stays at three. The picks at (39, -30) and on the circle give (40, -30) and the centre
// (20, 10): dx -20, dy 40, and the root of 2000 is 44.721. In the overflow case dx would be 2e308,
// beyond the largest double.
TEST(QvMeasure, DistGivesTheDistanceItsPartsAndItsDirection) {
  check("dist", {
                    {"along x", {"0,0", "80,0"}, {}, "Distance 80.000, dx 80.000, dy 0.000, angle 0.000 deg"},
                    {"down", {"3,4", "@0,-5"}, {}, "Distance 5.000, dx 0.000, dy -5.000, angle 270.000 deg"},
                    {"a coordinate typed with four decimals gives four",
                     {"1.2345,2", "@3,4"},
                     {},
                     "Distance 5.0000, dx 3.0000, dy 4.0000, angle 53.130 deg"},
                    {"a site in metres far from the origin",
                     {"512345.67,5412345.89", "@30,40"},
                     {},
                     "Distance 50.000, dx 30.000, dy 40.000, angle 53.130 deg"},
                    {"a line's end and a circle's centre by GET POINT's Element",
                     {"Element"},
                     {{39, -30}, ON_CIRCLE},
                     "Distance 44.721, dx -20.000, dy 40.000, angle 116.565 deg"},
                    {"points as far apart as doubles reach", {"1e308,0", "-1e308,0"}, {}, "Too large to measure"},
                    {"an empty Enter where the question offers none is refused, and dist goes on",
                     {"", "0,0", "3,4"},
                     {},
                     "Distance 5.000, dx 3.000, dy 4.000, angle 53.130 deg"},
                });
}

// A clicked point's coordinates run to many decimals: they add none to the three.
TEST(QvMeasure, AClickedPointAddsNoDecimals) {
  TemporaryDirectory directory;
  Session s;
  // The click lies right of and above the typed origin, so dx and dy are positive and the pattern
  // below needs no minus sign.
  s.enter("dist").enter("0,0").choose("Screen").at({12.3, 4.56}).screenshot("said.png");
  const Session::Run run = run_on_fixture(s);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string shown = said("said.png");
  // The pattern must match the whole message, so a fourth decimal anywhere fails. The values are
  // left open, as they depend on the pixel clicked.
  EXPECT_TRUE(
      std::regex_match(shown, std::regex(R"(Distance \d+\.\d{3}, dx \d+\.\d{3}, dy \d+\.\d{3}, angle \d+\.\d{3} deg)")))
      << shown;
}

// Two picked lines give the angle and its supplement, 180 - 45 = 135. An empty Enter at the first
// question switches to three points, of which the second is the vertex. From (0, 0) the sides to
// (10, 0) and (0, -10) point to 0 and 270 degrees, and the answer is the smaller angle, 90.
TEST(QvMeasure, AngleBetweenTwoPickedLinesOrAtAVertexOfThreePoints) {
  check("angle",
        {
            {"two lines", {}, {ON_LINE, ON_SLANTED_LINE}, "Angle 45.000 deg (and 135.000 deg)"},
            {"one line twice", {}, {ON_LINE, ON_LINE}, "Angle 0.000 deg (and 180.000 deg)"},
            {"three points", {"", "10,0", "0,0", "0,-10"}, {}, "Angle 90.000 deg"},
            {"obtuse", {"", "10,0", "0,0", "-10,10"}, {}, "Angle 135.000 deg"},
            {"a side's point on the vertex", {"", "5,5", "1,1", "1,1"}, {}, "A side's point must lie off the vertex"},
        });
}

TEST(QvMeasure, AreaOfThePointsGivenOrOfAClosedElement) {
  // Return or an empty Enter ends the points if there are some, and otherwise asks for a closed
  // element to pick. The side from the last point back to the first is implied: the triangle has 4
  // * 3 / 2 = 6 and 4 + 3 + 5 = 12. A line under the click counts as nothing there, whereas an
  // open polyline is found and refused with its own message.
  check("area",
        {
            {"a 3-4-5 triangle", {"0,0", "4,0", "4,3", "Return"}, {}, "Area 6.000, perimeter 12.000"},
            {"an L of three unit squares",
             {"0,0", "2,0", "2,1", "1,1", "1,2", "0,2", "Return"},
             {},
             "Area 3.000, perimeter 8.000"},
            {"two points", {"0,0", "4,0", "Return"}, {}, "An area needs 3 points or more"},
            {"a circle", {"Return"}, {ON_CIRCLE}, "Area 314.159, circumference 62.832"},
            {"a rectangle", {"Return"}, {ON_RECTANGLE}, "Area 200.000, perimeter 60.000"},
            {"a closed polyline", {"Return"}, {ON_SQUARE}, "Area 100.000, perimeter 40.000"},
            {"an open polyline", {"Return"}, {ON_OPEN_POLYLINE}, "An open polyline encloses no area"},
            {"a line is not picked", {"Return"}, {ON_LINE}, "No element there"},
            {"points ended by Enter", {"0,0", "4,0", "4,3", ""}, {}, "Area 6.000, perimeter 12.000"},
            {"two points ended by Enter", {"0,0", "4,0", ""}, {}, "An area needs 3 points or more"},
            {"Enter at once, then a circle", {""}, {ON_CIRCLE}, "Area 314.159, circumference 62.832"},
            {"Enter at Element's pick question", {"Element", ""}, {ON_SQUARE}, "Area 100.000, perimeter 40.000"},
            {"Enter at Coordinate's question", {"Coordinate", ""}, {ON_RECTANGLE}, "Area 200.000, perimeter 60.000"},
            {"points ended by Enter at Element's pick question",
             {"0,0", "4,0", "4,3", "Element", ""},
             {},
             "Area 6.000, perimeter 12.000"},
        });
}

TEST(QvMeasure, ListGivesAnElementsKindIdAttributesCoordinatesAndLength) {
  check("list", {
                    {"a line",
                     {},
                     {ON_LINE},
                     "Line 1, colour 2, style 0, width 1\nfrom (-40.000, -30.000) to (40.000, -30.000)\nlength 80.000, "
                     "angle 0.000 deg"},
                    {"a circle",
                     {},
                     {ON_CIRCLE},
                     "Circle 3, colour 2, style 0, width 1\ncentre (20.000, 10.000), radius 10.000\ncircumference "
                     "62.832"},
                    {"a rectangle",
                     {},
                     {ON_RECTANGLE},
                     "Rectangle 4, colour 2, style 0, width 1\ncentre (-25.000, 20.000), length 20.000, width "
                     "10.000\ncorner radius 0.000, angle 0.000 deg\nperimeter 60.000"},
                });
}

// Nine lines: five, then "(more)" waits for Enter, then the other four.
TEST(QvMeasure, ListShowsALongListingAPageAtATime) {
  // The polyline gives two heading lines and seven points, nine in all, and its six segments of 5
  // make the length 30.
  TemporaryDirectory directory;
  Session s;
  s.enter("list").at(ON_OPEN_POLYLINE).screenshot("first.png").key("Enter").screenshot("second.png");
  const Session::Run run = run_on_fixture(s);
  ASSERT_EQ(run.status, 0) << run.err;
  // The full text is compared here, not what said returns, because the last line is the point of
  // the check: "(more: Enter)" stands where the question would be.
  EXPECT_EQ(prompt_line("first.png"),
            "Polyline 6, colour 14, style 3, width 1\n7 points, open, length 30.000\n1 (-5.000, -15.000)\n"
            "2 (0.000, -15.000)\n3 (5.000, -15.000)\n(more: Enter)");
  // After the last page the command asks for another element.
  EXPECT_EQ(prompt_line("second.png"),
            "4 (5.000, -10.000)\n5 (5.000, -5.000)\n6 (0.000, -5.000)\n7 (-5.000, -5.000)\nPick element to list");
}

// The measures change nothing: no undo step, and Exit has nothing new to save.
TEST(QvMeasure, MeasuringLeavesTheDrawingAsItWas) {
  TemporaryDirectory directory;
  Session s;
  // Each measure starts over after its answer, so Escape is needed to leave it before the next
  // command is typed.
  s.enter("dist").enter("0,0").enter("1,1").key("Escape");
  s.enter("area").choose("Return").at(ON_CIRCLE).key("Escape");
  s.enter("list").at(ON_LINE).key("Escape");
  s.key("Ctrl+Z").screenshot("undo.png");
  const Session::Run run = run_on_fixture(s);
  ASSERT_EQ(run.status, 0) << run.err;
  // An undo step left by one of the three measures would be taken back here, and the message would
  // differ.
  EXPECT_EQ(said("undo.png"), "Nothing to undo");
  EXPECT_EQ(file_text("m.qvd"), FIXTURE);
}

// The names added later leave the shorter forms of the names before them as they were: "ar" is
// still arc, "li" lines and "pr" properties; "are" and "lis" start the measures.
TEST(QvMeasure, TheNewNamesKeepTheOldAbbreviations) {
  // The drawn arc and line are checked through the dump, the two measures and properties through
  // what they say on screen.
  TemporaryDirectory directory;
  Session s;
  s.enter("ar").enter("0,0").enter("10,0").enter("0,10").choose("Return");
  s.enter("li").choose("2 pts").enter("0,0").enter("5,5").choose("Return").choose("Return");
  s.enter("lis").at(ON_LINE).screenshot("list.png").key("Escape");
  s.enter("are").choose("Return").at(ON_SQUARE).screenshot("area.png").key("Escape");
  s.enter("pr").screenshot("properties.png").key("Escape").dump();
  const Session::Run run = run_on_fixture(s);
  ASSERT_EQ(run.status, 0) << run.err;
  const Elements drawing = run.drawing();
  // Six elements come from the fixture, so the arc is at index 6 and the line at index 7. The
  // assertion also guards those two accesses.
  ASSERT_EQ(drawing.size(), 8u);
  EXPECT_EQ(drawing[6].type, 3) << "an arc";
  EXPECT_EQ(drawing[7].type, 1) << "a line";
  EXPECT_EQ(said("list.png").substr(0, 6), "Line 1");
  EXPECT_EQ(said("area.png"), "Area 100.000, perimeter 40.000");
  // The selection question shows that "pr" started properties; the picture is taken before Escape
  // closes it.
  EXPECT_EQ(prompt_line("properties.png"), "Select elements (Enter ends)");
}

}  // namespace
