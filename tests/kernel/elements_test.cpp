// Elements: what each DRAW operation checks, stores and takes from the current attributes.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"
#include "support/store_listing.hpp"

using namespace pictor;

namespace {

// Draws elements under chosen attributes and checks what was stored, mostly through the text of
// the database dump, and what was refused, through the log or last_error(). The helpers narrow the
// dump step by step: element_lines keeps the lines that belong to elements, and header_lines keeps
// only the type and width lines of those. Attributes are current state that a draw copies into the
// new element, so each test sets them before it draws. The two tests on opening and closing
// graphics use no fixture, because they set up the simulated machine themselves.
class Elements : public FreshStore {};

// The dump's lines for the elements, without the view and structure lines around them.
Lines element_lines() {
  // Lines that belong to an element are told apart by their indent of at least six blanks, so the
  // helpers depend on the exact layout of the dump.
  Lines found;
  for (const std::string& line : dump_lines())
    if (line.rfind("      ", 0) == 0) found.push_back(line);
  return found;
}

// Every element contributes two header lines, first Type and then Width, in the order of the dump.
Lines header_lines() {
  Lines found;
  for (const std::string& line : element_lines())
    if (line.rfind("      Type", 0) == 0 || line.rfind("      Width", 0) == 0) found.push_back(line);
  return found;
}

// Four points are the least a B-spline accepts and also serve as the control points of a Bezier
// curve, so one array suits all the point-based draws.
const Point SQUARE[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

TEST_F(Elements, TheHeaderComesFromTheAttributesThatApplyToTheType) {
  // The values differ from what an element shows when an attribute does not apply to it: style 0,
  // width 1 and interior 1. A value that reaches the wrong type of element is therefore visible in
  // its header.
  set_color(3);
  set_text_color(6);
  set_line_style(4);
  set_line_width(5);
  set_interior_style(0);
  set_element_id(7);
  open_structure("S");
  draw_marker(MARKER_STAR, {0, 0});
  draw_line({0, 0}, {1, 1});
  draw_circle({0, 0}, 1);
  draw_arc({0, 0}, 1, 0, 90);
  draw_rectangle({0, 0}, 2, 1, 0, 0);
  draw_ellipse({0, 0}, 2, 1, 0);
  draw_arrow({0, 0}, 2, 1, 0);
  // The third-from-last argument tells open from closed: the open polyline keeps interior 1, while
  // the closed one after it takes the interior style 0 that was set.
  draw_polyline(MARKER_NONE, 0, 4, SQUARE);
  draw_polyline(MARKER_NONE, 1, 4, SQUARE);
  draw_bezier(SQUARE);
  draw_bspline(4, SQUARE);
  draw_text(0, {0, 0}, "note", 1, 1, 0);
  draw_reference("ELSEWHERE", {0, 0}, 0, 1);

  // Rebuilds the two header lines exactly as the dump prints them, blanks included; the id is 7
  // for all, since it was set once before the first draw.
  const auto header = [](int type, int color, int style, int width, int interior) {
    return Lines{"      Type = " + std::to_string(type) + "  id = 7  color = " + std::to_string(color) +
                     "  style = " + std::to_string(style),
                 "      Width = " + std::to_string(width) + "  interior = " + std::to_string(interior) +
                     "  vis = 1  del = 0"};
  };
  // Markers and references take only the colour, and text only the text colour 6. Lines, arcs,
  // open polylines and curves add style and width, and the shapes with an inside add the interior
  // style as well.
  Lines expected;
  for (const Lines& lines : {header(MARKER, 3, 0, 1, 1), header(LINE, 3, 4, 5, 1), header(CIRCLE, 3, 4, 5, 0),
                             header(ARC, 3, 4, 5, 1), header(RECT, 3, 4, 5, 0), header(ELLIPSE, 3, 4, 5, 0),
                             header(ARROW, 3, 4, 5, 0), header(POLYLINE, 3, 4, 5, 1), header(POLYLINE, 3, 4, 5, 0),
                             header(BEZIER, 3, 4, 5, 1), header(BSPLINE, 3, 4, 5, 1), header(TEXT, 6, 0, 1, 1),
                             header(REF, 3, 0, 1, 1)})
    expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(header_lines(), expected);
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(Elements, ADrawThatFailsItsChecksLogsWhyAndAddsNothing) {
  open_structure("S");
  // Some cases fix the order of the checks: a polyline with marker 9 and one point is refused for
  // its count, and the same marker with two points for the marker. A height of 0 is refused in
  // stroke mode even though a width is given.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { draw_marker(6, {0, 0}); }, "Marker specified in DRAW MARKER not supported"},
      {[] { draw_marker(-1, {0, 0}); }, "Marker specified in DRAW MARKER not supported"},
      {[] { draw_line({1, 2}, {1, 2}); }, "Zero length line not valid in DRAW LINE"},
      {[] { draw_circle({0, 0}, 0); }, "Invalid radius specified in DRAW CIRCLE"},
      {[] { draw_circle({0, 0}, NAN); }, "Invalid radius specified in DRAW CIRCLE"},
      {[] { draw_arc({0, 0}, -1, 0, 90); }, "Invalid radius specified in DRAW ARC"},
      {[] { draw_rectangle({0, 0}, 0, 1, 0, 0); }, "Invalid length, width or corner radius in DRAW RECTANGLE"},
      {[] { draw_rectangle({0, 0}, 1, 1, -0.5, 0); }, "Invalid length, width or corner radius in DRAW RECTANGLE"},
      {[] { draw_ellipse({0, 0}, 1, NAN, 0); }, "Invalid x or y radius specified in DRAW ELLIPSE"},
      {[] { draw_arrow({0, 0}, 1, 0, 0); }, "Invalid height or width specified in DRAW ARROW"},
      {[] { draw_polyline(9, 0, 1, SQUARE); }, "At least 2 points must be specified for a POLYLINE"},
      {[] { draw_polyline(9, 0, 2, SQUARE); }, "Marker specified in DRAW POLYLINE not supported"},
      {[] { draw_bspline(3, SQUARE); }, "At least 4 points must be specified for a BSPLINE curve"},
      {[] { draw_text(0, {0, 0}, "t", -1, 0, 0); }, "Invalid height or width specified in DRAW TEXT"},
      {[] { draw_text(1, {0, 0}, "t", 0, 1, 0); }, "Invalid height or width specified in DRAW TEXT"},
      {[] { set_line_style(8); }, "Style used in SET LINE STYLE not supported"},
      {[] { set_interior_style(2); }, "Style used in SET INTERIOR STYLE not supported"},
  };
  Lines expected;
  for (const auto& [operation, message] : cases) {
    operation();
    // A log line is the message, a blank and the detail. These refusals have no detail, so the
    // line ends in the blank.
    expected.push_back(message + " ");
  }
  EXPECT_EQ(log_lines(), expected);
  EXPECT_EQ(element_lines(), Lines{});
}

// Counts are whole ints: one past the limit is refused by it, never cut to 16 bits (70,000
// would be 4,464 points, 40,000 a negative count); the limit itself is stored, and a caller's
// int16_t count still goes in.
TEST_F(Elements, PointCountsBeyondTheLimitAreRefusedByItAndTheLimitIsStored) {
  open_structure("S");
  // The array really holds 70,000 points, so the larger counts below stay within memory. All
  // points coincide, which a polyline and a B-spline accept, unlike a line of zero length.
  const std::vector<Point> points(70000, Point{0, 0});
  const std::pair<std::function<void()>, std::string> refused[] = {
      {[&] { draw_polyline(MARKER_NONE, 0, 70000, points.data()); }, "More than 32767 points specified for a POLYLINE"},
      {[&] { draw_polyline(MARKER_NONE, 0, 40000, points.data()); }, "More than 32767 points specified for a POLYLINE"},
      {[&] { draw_bspline(MAX_POINT_COUNT + 1, points.data()); },
       "More than 32767 points specified for a BSPLINE curve"},
  };
  for (const auto& [operation, message] : refused) {
    operation();
    // Wrapping one side in std::string compares the characters; last_error() keeps the message
    // apart from the detail, so there is no trailing blank here.
    EXPECT_EQ(last_error().message, message);
  }
  EXPECT_EQ(element_lines(), Lines{});
  draw_polyline(MARKER_NONE, 0, MAX_POINT_COUNT, points.data());
  draw_bspline(MAX_POINT_COUNT, points.data());
  const int16_t few = 4;
  // The int16_t widens to the parameter's type without loss, so callers that still hold counts in
  // 16 bits need no cast.
  draw_bspline(few, points.data());
  std::vector<int32_t> counts;
  ElementBody e{};
  for (int16_t mode = 0; inquire_elements(mode, "S", e); mode = 1)
    counts.push_back(e.type == POLYLINE ? e.polyline.count : e.curve.count);
  EXPECT_EQ(counts, (std::vector<int32_t>{MAX_POINT_COUNT, MAX_POINT_COUNT, 4}));

  ElementBody copy{};
  // The walk's first element is the polyline of MAX_POINT_COUNT points, a body already accepted
  // once. Only its count and its points are changed, so the count is what gets it refused.
  ASSERT_EQ(inquire_elements(0, "S", copy), 1);
  copy.polyline.count = MAX_POINT_COUNT + 1;
  // Room for one point more than the limit, so the count set above matches an array that exists.
  std::vector<Point> room(MAX_POINT_COUNT + 1, Point{0, 0});
  copy.polyline.points = room.data();
  draw_element(copy);
  EXPECT_EQ(last_error().message, std::string("Invalid element specified in DRAW ELEMENT"));
}

TEST_F(Elements, ADrawWithANumberThatIsNotFiniteLogsItAndAddsNothing) {
  open_structure("S");
  const double nan = NAN, inf = INFINITY;
  // Only the third point is bad, and only in y, so a check that looked at the first point alone
  // would let this array through.
  const Point bad_corner[4] = {{0, 0}, {1, 0}, {1, inf}, {0, 1}};
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { draw_marker(MARKER_PLUS, {nan, 0}); }, "DRAW MARKER"},
      {[&] { draw_line({nan, 0}, {1, 1}); }, "DRAW LINE"},
      {[&] { draw_line({0, 0}, {1, -inf}); }, "DRAW LINE"},
      {[&] { draw_circle({inf, 0}, 1); }, "DRAW CIRCLE"},
      {[&] { draw_circle({0, 0}, inf); }, "DRAW CIRCLE"},
      {[&] { draw_arc({0, 0}, 1, nan, 90); }, "DRAW ARC"},
      {[&] { draw_arc({0, 0}, 1, 0, inf); }, "DRAW ARC"},
      {[&] { draw_rectangle({0, nan}, 2, 1, 0, 0); }, "DRAW RECTANGLE"},
      {[&] { draw_rectangle({0, 0}, 2, 1, 0, inf); }, "DRAW RECTANGLE"},
      {[&] { draw_ellipse({0, 0}, 2, 1, nan); }, "DRAW ELLIPSE"},
      {[&] { draw_arrow({0, 0}, 2, 1, -inf); }, "DRAW ARROW"},
      {[&] { draw_polyline(MARKER_NONE, 0, 4, bad_corner); }, "DRAW POLYLINE"},
      {[&] { draw_bezier(bad_corner); }, "DRAW BEZIER"},
      {[&] { draw_bspline(4, bad_corner); }, "DRAW BSPLINE"},
      {[&] { draw_text(0, {nan, 0}, "t", 1, 1, 0); }, "DRAW TEXT"},
      {[&] { draw_text(1, {0, 0}, "t", 1, 1, inf); }, "DRAW TEXT"},
      {[&] { draw_text(1, {0, 0}, "t", inf, 0, 0); }, "DRAW TEXT"},
      {[&] { draw_reference("S", {0, inf}, 0, 1); }, "DRAW REFERENCE"},
      {[&] { draw_reference("S", {0, 0}, nan, 1); }, "DRAW REFERENCE"},
      {[&] { draw_reference("S", {0, 0}, 0, inf); }, "DRAW REFERENCE"},
  };
  Lines expected;
  // Infinity as a radius gets this message, whereas NAN as a radius is refused by the radius check
  // in the test of failed checks. A change in the order or form of those checks would show up as a
  // different message.
  for (const auto& [operation, name] : cases) {
    operation();
    expected.push_back("Invalid number specified in " + name + " ");
  }
  EXPECT_EQ(log_lines(), expected);
  EXPECT_EQ(element_lines(), Lines{});
}

TEST_F(Elements, ARejectedStyleLeavesTheOneSetBefore) {
  set_line_style(3);
  // Style 8 is refused and leaves 3 in force, just as -1 below leaves interior style 0. The circle
  // then shows both earlier values in its header.
  set_line_style(8);
  set_interior_style(0);
  set_interior_style(-1);
  open_structure("S");
  draw_circle({0, 0}, 1);
  EXPECT_EQ(header_lines(), (Lines{"      Type = 2  id = 0  color = 2  style = 3",
                                   "      Width = 1  interior = 0  vis = 1  del = 0"}));
}

TEST_F(Elements, TextTakesItsWidthFromItsHeightAndItsAngleOnlyInStrokeMode) {
  open_structure("S");
  // Mode 0 keeps height and width 0 as given and drops the angle of 45.
  draw_text(0, {1, 2}, "bitmap", 0, 0, 45);
  // In mode 1 a width of 0 is replaced by three quarters of the height, 2 * 0.75 = 1.5, and the
  // angle is kept.
  draw_text(1, {1, 2}, "stroke", 2, 0, 45);
  // Mode 2 keeps the given width of 3 but stores angle 0.
  draw_text(2, {1, 2}, "other", 2, 3, 45);
  const std::string seventy_nine(79, 'x');
  // With the added y the string has 80 characters and is cut to 79, while the next draw fits
  // exactly. Both are stored alike, but only the first is logged, which marks the limit from both
  // sides.
  draw_text(0, {0, 0}, (seventy_nine + "y").c_str(), 1, 1, 0);
  draw_text(0, {0, 0}, seventy_nine.c_str(), 1, 1, 0);
  const Lines all = element_lines();
  Lines texts;
  // The string stands on the line after its Text line, so lines are taken in pairs. Testing i + 1
  // against the size keeps all[i + 1] in range and also holds for an empty list.
  for (size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].rfind("      Text", 0) == 0) {
      texts.push_back(all[i]);
      texts.push_back(all[i + 1]);
    }
  EXPECT_EQ(texts, (Lines{"      Text        1.000000    2.000000    0.000000    0.000000    0.000000",
                          "                  bitmap",
                          "      Text        1.000000    2.000000    2.000000    1.500000    45.000000",
                          "                  stroke",
                          "      Text        1.000000    2.000000    2.000000    3.000000    0.000000",
                          "                  other",
                          "      Text        0.000000    0.000000    1.000000    1.000000    0.000000",
                          "                  " + seventy_nine,
                          "      Text        0.000000    0.000000    1.000000    1.000000    0.000000",
                          "                  " + seventy_nine}));
  EXPECT_EQ(log_lines(), (Lines{"String truncated - " + seventy_nine}));
}

TEST_F(Elements, AReferenceIsPlacedByAngleScaleAndPosition) {
  open_structure("S");
  // The angle of 390 is stored as 390 - 360 = 30 degrees, and the name is cut to its first 19
  // characters, which drops the 20.
  draw_reference("a reference name of 20", {3, 4}, 390, 2);
  const Lines all = element_lines();
  ASSERT_EQ(all.size(), 5u);
  // The factor for degrees has to be this rounded one, because the comparison is with printed
  // text. With it the sine term prints as 0.999995, where an exact conversion would print
  // 1.000000.
  const double c = static_cast<double>(2 * std::cos(30 * 0.0174532));
  const double s = static_cast<double>(2 * std::sin(30 * 0.0174532));
  char row0[120], row1[120];
  std::snprintf(row0, sizeof row0, "      Ref         a reference name of    (%f    %f)", c, s);
  std::snprintf(row1, sizeof row1, "                        (%f    %f)", -s, c);
  EXPECT_EQ(all[2], row0);
  EXPECT_EQ(all[3], row1);
  EXPECT_EQ(all[4], "                        (3.000000    4.000000)");
  EXPECT_EQ(log_lines(), (Lines{"String truncated - a reference name of"}));
}

TEST_F(Elements, OpenGraphicsEmptiesTheStoreButKeepsTheElementId) {
  open_screen_view("V");
  set_element_id(42);
  set_color(9);
  open_structure("OLD");
  draw_line({0, 0}, {1, 1});
  // Besides emptying the store this leaves no structure open, so the next draw is refused. The
  // colour 9 falls back to 2, while the id 42 is still there for the line in NEW.
  open_graphics();
  EXPECT_EQ(structure_names(), Lines{});
  EXPECT_FALSE(view_exists("V"));
  draw_line({0, 0}, {1, 1});
  EXPECT_EQ(log_lines(), (Lines{"Attempt to add a primitive with no open structure "}));
  open_structure("NEW");
  draw_line({0, 0}, {1, 1});
  EXPECT_EQ(header_lines()[0], "      Type = 1  id = 42  color = 2  style = 0");
}

// Opening again restarts the display; closing then still gives back the text mode found
// before the first open.
TEST(OpenAndCloseGraphics, AnOpenAgainKeepsTheTextModeToGiveBack) {
  using qv::platform::Profile;
  // Hercules starts in text mode 7 and the colour adapters in mode 3, so restoring one fixed mode
  // would not pass every case.
  const struct {
    Profile profile;
    uint8_t text_mode;
  } cases[] = {{Profile::vga, 3}, {Profile::ega, 3}, {Profile::cga, 3}, {Profile::hercules, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(qv::platform::profile_name(c.profile));
    TemporaryDirectory directory;
    qv::platform::reset_machine({.profile = c.profile});
    open_graphics();
    // The screen is already in graphics here. If this second open took the current mode as the one
    // to give back, the close would not return to text.
    open_graphics();
    EXPECT_GT(qv::platform::screen_width(), 0);
    close_graphics();
    EXPECT_EQ(qv::platform::video_mode(), c.text_mode);
  }
}

TEST(OpenAndCloseGraphics, ACloseWithNothingOpenLeavesTheTextScreenAlone) {
  TemporaryDirectory directory;
  qv::platform::reset_machine({.profile = qv::platform::Profile::vga});
  open_graphics();
  close_graphics();
  // This machine boots in mode 2, not in the mode 3 that the open above found.
  qv::platform::reset_machine({.profile = qv::platform::Profile::cga_bw});
  close_graphics();
  // A 3 here would mean that the close had written back the mode remembered from the earlier open.
  EXPECT_EQ(qv::platform::video_mode(), 2);
}

TEST_F(Elements, AnInvisibleStructureStoresWhatIsAddedButDrawsNothing) {
  open_screen_view("V");
  open_structure("S");
  post_structure_to_view("S", "V");
  structure_visibility("S", OFF);
  // The element is drawn with the default colour 2, which is the colour counted in the rectangle
  // around the line below.
  draw_line({-10, 0}, {10, 0});
  EXPECT_EQ(pixels_in(2, {-10, -1}, {10, 1}), 0);
  // The line was stored all the same: its type, width and coordinates make three lines in the
  // dump.
  EXPECT_EQ(element_lines().size(), 3u);
  // Turning the structure visible must bring the line to the screen by itself, as no redraw is
  // asked for before the pixels are counted.
  structure_visibility("S", ON);
  EXPECT_GT(pixels_in(2, {-10, -1}, {10, 1}), 0);
}
