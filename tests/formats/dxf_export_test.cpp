// DXF export, read back by ezdxf: its audit finds nothing to complain of, and every element is
// the entity of its kind where the drawing has it.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/dxf_reader.hpp"
#include "support/fresh_store.hpp"

using namespace pictor;

namespace {

// Tests draw, call exported(), and compare the summary ezdxf gives, one line an entity.
// starting_with() picks the model space by "* " or a block by its name.
class DxfExport : public FreshStore {};

// What an element with the default attributes reads back as, colour index 2 becoming DXF colour
// 12. It ends many of the expected lines below.
const std::string RED = " color=12 rgb=A50000 lw=25 lt=ByLayer";

// The counts are asserted first, since the loop indexes both lists; a mismatch ends the function
// there.
void expect_lines(const Lines& got, const Lines& want, double tolerance) {
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(same_words(got[i], want[i], tolerance)) << got[i] << "\n" << want[i];
}

// The file passes the audit untouched; gives what ezdxf read after its first line.
Lines exported(const char* structure) {
  // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function that
  // returns Lines.
  EXPECT_TRUE(export_structure_dxf(structure, "out.dxf"));
  const Lines got = ezdxf_summary("out.dxf");
  if (got.empty()) return got;
  EXPECT_EQ(got.front(), "audit 0 0 AC1015") << ::testing::PrintToString(got);
  return Lines(got.begin() + 1, got.end());
}

TEST_F(DxfExport, EveryElementIsTheEntityOfItsKindWhereTheDrawingHasIt) {
  // The Bezier curve uses the first four points, the B-spline all five, with 5 + 3 + 1 = 9 knots,
  // 0 to 8.
  const Point square[5] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-30, 0}};
  const Point corner[3] = {{0, 0}, {10, 0}, {10, 10}};
  // Turned shapes go through the drawing's own rounded degree, so they agree to 1e-3.
  struct Case {
    const char* name;
    std::function<void()> draw;
    // An arc from 30 degrees sweeping -200 ends at -170, that is 190, and DXF arcs run
    // counterclockwise, hence 190 to 30. A quarter-circle corner has the bulge tan(22.5 degrees) =
    // 0.41421356. The ellipse turned by 30 has the major axis 35 cos 30 = 30.310889, 35 sin 30 =
    // 17.5 and the ratio 15 / 35; one taller than wide takes its height as major axis, as the
    // ratio may not exceed 1.
    Lines model_space;
    double tolerance = 1e-5;
  } cases[] = {
      {"line", [] { draw_line({-40, -30}, {35, 25}); }, {"* LINE -40 -30 35 25" + RED}},
      {"circle", [] { draw_circle({5, 0}, 25); }, {"* CIRCLE 5 0 25" + RED}},
      {"arc with a negative sweep", [] { draw_arc({0, 0}, 30, 30, -200); }, {"* ARC 0 0 30 190 30" + RED}},
      {"arc of a full turn", [] { draw_arc({1, 1}, 2, 10, 360); }, {"* CIRCLE 1 1 2" + RED}},
      {"rounded rectangle",
       [] { draw_rectangle({0, 0}, 60, 30, 6, 0); },
       {"* LWPOLYLINE closed 8 30 -9 0 30 9 0.41421356 24 15 0 -24 15 0.41421356 -30 9 0 -30 -9 0.41421356 "
        "-24 -15 0 24 -15 0.41421356" +
        RED}},
      {"turned rectangle",
       [] { draw_rectangle({10, 5}, 40, 20, 0, 90); },
       {"* LWPOLYLINE closed 4 20 25 0 0 25 0 0 -15 0 20 -15 0" + RED},
       1e-3},
      {"turned ellipse", [] { draw_ellipse({0, 0}, 35, 15, 30); }, {"* ELLIPSE 0 0 30.310889 17.5 0.42857143" + RED}, 1e-3},
      {"ellipse taller than wide", [] { draw_ellipse({2, 3}, 10, 20, 0); }, {"* ELLIPSE 2 3 0 20 0.5" + RED}, 1e-3},
      {"arrow as its outline", [] { draw_arrow({30, 10}, 20, 10, 0); }, {"* LWPOLYLINE closed 3 30 10 0 10 15 0 10 5 0" + RED}, 1e-3},
      {"polyline with markers at its points",
       [&] { draw_polyline(MARKER_CIRCLE_PLUS, 0, 3, corner); },
       {"* LWPOLYLINE open 3 0 0 0 10 0 0 10 10 0" + RED,
        "* INSERT QV_MARKER_CIRCLE_PLUS 0 0 0.08 0.08 0" + RED,
        "* INSERT QV_MARKER_CIRCLE_PLUS 10 0 0.08 0.08 0" + RED,
        "* INSERT QV_MARKER_CIRCLE_PLUS 10 10 0.08 0.08 0" + RED}},
      {"closed polyline", [&] { draw_polyline(MARKER_NONE, 1, 3, corner); }, {"* LWPOLYLINE closed 3 0 0 0 10 0 0 10 10 0" + RED}},
      {"bezier",
       [&] { draw_bezier(square); },
       {"* SPLINE degree 3 knots 0 0 0 0 1 1 1 1 points -20 -20 20 -20 20 20 -20 20" + RED}},
      {"bspline",
       [&] { draw_bspline(5, square); },
       {"* SPLINE degree 3 knots 0 1 2 3 4 5 6 7 8 points -20 -20 20 -20 20 20 -20 20 -30 0" + RED}},
      {"stroke text",
       [] {
         set_text_color(5);
         draw_text(1, {-40, -20}, "Turned 50%", 8, 6, 0);
       },
       {"* TEXT -40 -20 8 0 1 'Turned 50%' color=51 rgb=FFFF7F lw=25 lt=ByLayer"}},
      {"marker", [] { draw_marker(MARKER_PLUS, {1, 2}); }, {"* INSERT QV_MARKER_PLUS 1 2 0.8 0.8 0" + RED}},
      {"dashed thick blue line",
       [] {
         set_color(4);
         set_line_style(2);
         set_line_width(3);
         draw_line({-40, 10}, {40, 10});
       },
       {"* LINE -40 10 40 10 color=172 rgb=0000A5 lw=70 lt=QV_STYLE_2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the elements and attributes of the case before, so that a colour or line style set
    // there does not reach this one.
    fresh_store();
    open_structure("S");
    c.draw();
    expect_lines(starting_with(exported("S"), "* "), c.model_space, c.tolerance);
    EXPECT_EQ(log_lines(), Lines{});
  }
}

TEST_F(DxfExport, ReferencedStructuresAreBlocksPlacedByInserts) {
  open_structure("PART");
  draw_circle({10, 0}, 5);
  draw_marker(MARKER_STAR, {0, 0});
  open_structure("S");
  draw_reference("PART", {-20, 0}, 90, 2);
  // The circles fix the extents: turned by 90 and doubled, the first lies at (-20, 20) with radius
  // 10, this one at (35, -20) with radius 7.5. The width, -30 to 42.5, is 72.5 against a height of
  // 57.5, and 0.008 of it is the 0.58 below.
  draw_reference("PART", {20, -20}, 0, 1.5);
  const Lines got = exported("S");
  expect_lines(starting_with(got, "* "),
               {"* INSERT PART -20 0 2 2 90" + RED, "* INSERT PART 20 -20 1.5 1.5 0" + RED}, 1e-5);
  // A marker's half size is 0.008 of the drawing's larger side, 72.5 units (the extents are
  // a little wider than what is drawn).
  expect_lines(starting_with(got, "PART "), {"PART CIRCLE 10 0 5" + RED, "PART INSERT QV_MARKER_STAR 0 0 0.58 0.58 0" + RED},
               1e-4);
  EXPECT_EQ(starting_with(got, "QV_MARKER_STAR LINE").size(), 4u);
}

// A block cannot hold itself: a reference that closes a cycle is left out, as the screen
// does not follow it. Names a block cannot have are made into ones it can.
TEST_F(DxfExport, ReferenceCyclesAreCutAndNamesMadeValid) {
  open_structure("A<B");
  draw_line({0, 0}, {1, 0});
  draw_reference("S", {0, 0}, 0, 1);
  draw_reference("A<B", {5, 0}, 0, 1);
  // Named like the block its own marker needs: the marker block keeps the name and the structure
  // becomes QV_MARKER_PLUS~2.
  open_structure("QV_MARKER_PLUS");
  draw_marker(MARKER_PLUS, {0, 0});
  open_structure("S");
  draw_reference("A<B", {0, 0}, 0, 1);
  draw_reference("QV_MARKER_PLUS", {3, 3}, 0, 1);
  const Lines got = exported("S");
  expect_lines(starting_with(got, "* "),
               {"* INSERT A_B 0 0 1 1 0" + RED, "* INSERT QV_MARKER_PLUS~2 3 3 1 1 0" + RED}, 1e-5);
  // One line and no INSERT: the references to S and to A<B itself are both left out.
  expect_lines(starting_with(got, "A_B "), {"A_B LINE 0 0 1 0" + RED}, 1e-5);
  EXPECT_EQ(starting_with(got, "QV_MARKER_PLUS~2 INSERT QV_MARKER_PLUS ").size(), 1u);
}

// Each colour index is the colour number nearest the colour a colour screen shows it in;
// widths are lineweights of 0.25 mm a pixel, styles linetypes.
TEST_F(DxfExport, ColoursStylesAndWidthsAreTheirDxfCounterparts) {
  constexpr uint32_t SCREEN_RGB[16] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x00AAAA, 0xAA00AA,
                                       0x555555, 0xAAAAAA, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};
  open_structure("S");
  for (int16_t c = 0; c < 16; ++c) {
    set_color(c);
    // Styles repeat after 8 and widths after 6, so the 16 lines also cover styles 0 to 7 and
    // widths 0 to 5.
    set_line_style(c % 8);
    set_line_width(c % 6);
    draw_line({0, double(c)}, {10, double(c)});
  }
  const Lines got = starting_with(exported("S"), "* LINE");
  ASSERT_EQ(got.size(), 16u);
  // Sum of the differences in red, green and blue: A50000 against AA0000 gives 5.
  auto distance = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int(a >> shift & 255) - int(b >> shift & 255));
    return d;
  };
  // Widths go in pairs, 0 and 1 as one pixel, 2 and 3 as three, 4 and 5 as five. DXF has a fixed
  // set of lineweights, so 0.75 mm becomes 70 and 1.25 mm becomes 120.
  const int lineweights[6] = {25, 25, 70, 70, 120, 120};
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    const size_t at = got[c].find("rgb=");
    ASSERT_NE(at, std::string::npos);
    const uint32_t rgb = std::stoul(got[c].substr(at + 4, 6), nullptr, 16);
    for (int other = 0; other < 16; ++other) {
      if (other == c) continue;
      // Strictly nearer, so two colour indices cannot pass with the same exported colour.
      EXPECT_LT(distance(rgb, SCREEN_RGB[c]), distance(rgb, SCREEN_RGB[other])) << other;
    }
    EXPECT_NE(got[c].find("lw=" + std::to_string(lineweights[c % 6])), std::string::npos) << got[c];
    const std::string linetype = c % 8 == 0 ? "lt=ByLayer" : "lt=QV_STYLE_" + std::to_string(c % 8);
    EXPECT_NE(got[c].find(linetype), std::string::npos) << got[c];
  }
}

TEST_F(DxfExport, RefusalsWriteNothingAndSaySo) {
  EXPECT_FALSE(export_structure_dxf("NONE", "out.dxf"));
  EXPECT_EQ(log_lines(), Lines{"Structure in EXPORT STRUCTURE DXF does not exist NONE"});
  fresh_store();
  open_structure("S");
  draw_reference("GONE", {0, 0}, 0, 1);
  EXPECT_FALSE(export_structure_dxf("S", "out.dxf"));
  EXPECT_EQ(log_lines(), Lines{"Structure referenced in EXPORT STRUCTURE DXF does not exist GONE"});
  // Checked after two refusals: neither an unknown structure nor an unknown reference may leave a
  // file.
  EXPECT_FALSE(std::ifstream("out.dxf").good());
  fresh_store();
  open_structure("S");
  EXPECT_FALSE(export_structure_dxf("S", "no/such/folder/out.dxf"));
  EXPECT_EQ(log_lines(), Lines{"File in EXPORT STRUCTURE DXF cannot be written no/such/folder/out.dxf: No such file or directory"});
}

}  // namespace
