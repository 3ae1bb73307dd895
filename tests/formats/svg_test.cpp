// The SVG of a view, rendered by a real SVG renderer, lands on the pixels the screen shows as a
// person sees it.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "render/budget.hpp"
#include "support/fresh_store.hpp"
#include "support/reference_chains.hpp"
#include "support/screen_view.hpp"
#include "support/svg_image.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

class SvgExport : public FreshStore {};

constexpr uint32_t CYAN = 0x00AAAA;  // colour index 6, the view's background
// What the window of a whole-screen view covers on the VGA screen as a person sees it, 640 x
// 512 in true proportions.
const PixelBox SCREEN{0, 0, 639, 511};

TEST_F(SvgExport, EveryElementLandsOnThePixelsTheScreenShows) {
  const Point square[5] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-30, 0}};
  struct Case {
    const char* name;
    std::function<void()> draw;
  } cases[] = {
      {"line", [] { draw_line({-40, -30}, {35, 25}); }},
      {"dashed thick line", [] {
         set_line_style(2);
         set_line_width(3);
         draw_line({-40, 10}, {40, 10});
       }},
      {"dotted line", [] {
         set_line_style(6);
         draw_line({-40, -10}, {40, -10});
       }},
      {"circle", [] { draw_circle({5, 0}, 25); }},
      {"filled circle", [] {
         set_interior_style(0);
         draw_circle({-10, 5}, 12);
       }},
      {"arc", [] { draw_arc({0, 0}, 30, 30, -200); }},
      {"rounded turned rectangle", [] { draw_rectangle({0, 0}, 60, 30, 6, 20); }},
      {"filled rectangle", [] {
         set_interior_style(0);
         draw_rectangle({10, -5}, 30, 20, 0, 0);
       }},
      {"turned ellipse", [] { draw_ellipse({0, 0}, 35, 15, 30); }},
      {"filled arrow", [] {
         set_interior_style(0);
         draw_arrow({30, 10}, 25, 15, 150);
       }},
      {"closed polyline with markers", [&] { draw_polyline(MARKER_STAR, 1, 4, square); }},
      {"open polyline with markers", [&] { draw_polyline(MARKER_CIRCLE_PLUS, 0, 5, square); }},
      {"markers", [] {
         for (int16_t kind = MARKER_PLUS; kind <= MARKER_NONE; ++kind) draw_marker(kind, {-40.0 + 15 * kind, 0});
       }},
      {"bezier", [&] { draw_bezier(square); }},
      {"bspline", [&] { draw_bspline(5, square); }},
      {"references", [] {
         open_structure("PART");
         set_color(4);
         draw_circle({10, 0}, 5);
         draw_line({0, 0}, {10, 0});
         draw_marker(MARKER_BOX, {0, 0});
         open_structure("S");
         draw_reference("PART", {-20, 0}, 90, 2);
         draw_reference("PART", {20, -20}, 45, 1.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    open_screen_view("SCREEN", 6);
    open_structure("S");
    post_structure_to_view("S", "SCREEN");
    set_color(2);
    c.draw();
    ASSERT_TRUE(qv::platform::save_screenshot_as_seen("screen.png"));
    export_view_svg("SCREEN", "view.svg");
    ASSERT_EQ(log_lines(), Lines{});
    const Image screen = read_png("screen.png");
    const Image svg = render_svg("view.svg", SCREEN.width, SCREEN.height);
    ASSERT_EQ(svg.width, SCREEN.width);
    const std::vector<uint32_t> colours = colours_in(screen, SCREEN, CYAN);
    ASSERT_FALSE(colours.empty());
    // The background is the view's too.
    EXPECT_EQ(svg.at(1, 1), CYAN);
    const std::vector<int> on_screen = colours_shown(screen, SCREEN, CYAN, colours);
    const std::vector<int> in_svg = colours_shown(svg, SCREEN, CYAN, colours);
    EXPECT_GT(share_matched(on_screen, in_svg, SCREEN.width), 0.97);
    EXPECT_GT(share_matched(in_svg, on_screen, SCREEN.width), 0.95);
  }
}

// Texts are fonts of the renderer's own: only where they stand and what they say can agree.
TEST_F(SvgExport, TextsAreTextElementsAtTheirPlacesWithTheirCharactersEscaped) {
  open_screen_view("SCREEN");
  open_structure("S");
  post_structure_to_view("S", "SCREEN");
  set_text_color(5);
  draw_text(0, {-40, 20}, "a<b & \"c\"\x01", 0, 0, 0);
  draw_text(1, {-40, -20}, "Turned", 8, 6, 30);
  export_view_svg("SCREEN", "view.svg");
  const std::string svg = file_text("view.svg");
  EXPECT_NE(svg.find(">a&lt;b &amp; \"c\" </text>"), std::string::npos) << svg;
  // Capitals 8 high, an advance of 6.
  EXPECT_NE(svg.find("translate(-40,20) rotate(-30) scale(0.9000000000000001 1)\" font-family=\"monospace\" font-size=\"11.11111111111111\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("fill=\"#FFFF55\""), std::string::npos) << svg;
}

TEST_F(SvgExport, AViewThatDoesNotExistIsRefusedAndAWindowOfNoNumberNeverReachesTheFile) {
  export_view_svg("NONE", "view.svg");
  EXPECT_EQ(log_lines(), Lines{"View in EXPORT VIEW SVG does not exist NONE"});
  EXPECT_FALSE(std::ifstream("view.svg").good());
  fresh_store();
  open_screen_view("SCREEN");
  set_window("SCREEN", INFINITY, 1);
  export_view_svg("SCREEN", "view.svg");
  EXPECT_EQ(log_lines(), Lines{"The values for SET WINDOW are out of range "});
  EXPECT_EQ(file_text("view.svg").find("inf"), std::string::npos);
}

// The screen draws nothing of them, and a number that is not finite would spoil the file.
TEST_F(SvgExport, ElementsWithValuesThatAreNotFiniteAreLeftOut) {
  open_screen_view("SCREEN");
  open_structure("PART");
  draw_circle({0, 0}, 1e30);
  open_structure("S");
  post_structure_to_view("S", "SCREEN");
  draw_marker(MARKER_PLUS, {NAN, 0});
  draw_reference("PART", {0, 0}, 0, 1e30);
  draw_line({-10, 0}, {10, 0});
  export_view_svg("SCREEN", "view.svg");
  const std::string svg = file_text("view.svg");
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"-10\""), std::string::npos) << svg;
}

}  // namespace

TEST_F(SvgExport, ABsplineOfManyPointsIsWrittenAsOneCubicAPiece) {
  open_screen_view("SCREEN");
  open_structure("S");
  post_structure_to_view("S", "SCREEN");
  std::vector<Point> points;
  for (int i = 0; i < 10000; ++i) points.push_back({double(i % 9) * 10 - 40, double(i % 4) * 20 - 30});
  draw_bspline(10000, points.data());
  export_view_svg("SCREEN", "view.svg");
  const std::string svg = file_text("view.svg");
  size_t cubics = 0;
  for (size_t at = svg.find('C'); at != std::string::npos; at = svg.find('C', at + 1)) ++cubics;
  EXPECT_GE(cubics, 9997u);           // one a piece, with perhaps a few in the markup
  EXPECT_LT(svg.size(), 10000u * 100);  // three points a piece, not the chords of each
}

// As on the screen: references that multiply are cut at the redraw's budget with one line,
// and the drawing's own elements are still written.
// A drawing whose references multiply past the budget is not written without what the budget
// cuts: both exports refuse it and say why.
TEST_F(SvgExport, ADrawingThatReferencesMultiplyPastTheBudgetIsRefused) {
  references_that_multiply(40);
  open_structure("TOP");
  draw_reference("L40", {0, 0}, 0, 1);
  draw_circle({0, 0}, 5);
  close_structure("TOP");
  open_screen_view("SCREEN");
  post_structure_to_view("TOP", "SCREEN");  // 2^40 placements asked for
  const std::string budget_line = "Drawing reaches too many placements; the rest of them are left out ";
  ASSERT_EQ(log_lines(), Lines{budget_line});
  EXPECT_FALSE(export_view_svg("SCREEN", "view.svg"));
  EXPECT_FALSE(export_structure_svg("TOP", "whole.svg", false));
  EXPECT_EQ(log_lines(), (Lines{budget_line, budget_line, "Drawing in EXPORT VIEW SVG places too much to be written whole view.svg",
                                budget_line, "Drawing in EXPORT STRUCTURE SVG places too much to be written whole whole.svg"}));
  EXPECT_FALSE(std::ifstream("view.svg").good());
  EXPECT_FALSE(std::ifstream("whole.svg").good());
}

// The budget counts what references place: a drawing of more elements of its own is written
// whole, one placed a hundred and one times is not.
TEST_F(SvgExport, TheBudgetCountsOnlyWhatReferencesPlace) {
  set_placement_budget(100);
  open_structure("PART");
  draw_line({0, 0}, {1, 1});
  close_structure("PART");
  open_structure("FLAT");
  for (int i = 0; i < 1000; ++i) draw_line({float(i), 0}, {float(i), 1});
  close_structure("FLAT");
  open_structure("PLACED");
  for (int i = 0; i < 50; ++i) draw_reference("PART", {float(i), 0}, 0, 1);
  close_structure("PLACED");
  open_structure("TOO_OFTEN");
  for (int i = 0; i < 51; ++i) draw_reference("PART", {float(i), 0}, 0, 1);
  close_structure("TOO_OFTEN");
  auto lines_in = [](const char* file) {
    const std::string svg = file_text(file);
    size_t lines = 0;
    for (size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1)) ++lines;
    return lines;
  };
  EXPECT_TRUE(export_structure_svg("FLAT", "flat.svg", false));
  EXPECT_EQ(lines_in("flat.svg"), 1000u);
  // Each placement spends one and its line another.
  EXPECT_TRUE(export_structure_svg("PLACED", "placed.svg", false));
  EXPECT_EQ(lines_in("placed.svg"), 50u);
  EXPECT_FALSE(export_structure_svg("TOO_OFTEN", "too_often.svg", false));
  set_placement_budget(PLACEMENT_BUDGET);
  EXPECT_EQ(log_lines(), (Lines{"Drawing reaches too many placements; the rest of them are left out ",
                                "Drawing in EXPORT STRUCTURE SVG places too much to be written whole too_often.svg"}));
}
