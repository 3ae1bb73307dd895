// Printing: paper names, scales, where a drawing lands on its sheet, every kind of element on
// the page, and the refusals that write nothing.
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "print/print.hpp"
#include "qv/pictor.hpp"
#include "render/budget.hpp"
#include "support/fresh_store.hpp"
#include "support/png_image.hpp"

using namespace pictor;

namespace {

TEST(PaperNamed, GivesEverySheetInMillimetresAndTurnsItForLandscape) {
  const struct {
    const char* name;
    double width, height;
  } cases[] = {
      {"A4", 210, 297},  {"a3", 297, 420},         {"A2", 420, 594},           {"A1", 594, 841},
      {"A0", 841, 1189}, {"Letter", 215.9, 279.4}, {"A4-landscape", 297, 210}, {"LETTER-Landscape", 279.4, 215.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Paper> paper = paper_named(c.name);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->width, c.width);
    EXPECT_EQ(paper->height, c.height);
  }
  for (const char* bad : {"", "B5", "A5", "A4-", "-landscape", "A4landscape", "A4-portrait", "A4 ", " A4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(paper_named(bad));
  }
}

TEST(PrintScaleNamed, ReadsPaperToDrawingAndFit) {
  const struct {
    const char* text;
    double per_unit;
  } cases[] = {{"fit", 0}, {"FIT", 0}, {"1:1", 1}, {"1:50", 0.02}, {"2:1", 2}, {"1:2.5", 0.4}, {"0.5:1", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<PrintScale> scale = print_scale_named(c.text);
    ASSERT_TRUE(scale);
    EXPECT_DOUBLE_EQ(scale->paper_per_unit, c.per_unit);
  }
  for (const char* bad : {"", "50", "1/50", "1:0", "0:1", "-1:50", "1:-50", "1:", ":1", "1:50x", " 1:50", "inf:1",
                          "1:nan", "0x10:1", "1:50:2", "1e-300:1e300", "fit:1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(print_scale_named(bad));
  }
}

constexpr Paper A4{210, 297};

TEST(LayOutPage, CentresTheExtentsAndFitsThemToThePrintableArea) {
  const struct {
    const char* what;
    qv::Point lower_left, upper_right;
    Paper paper;
    PrintScale scale;
    double per_unit;
  } cases[] = {
      {"wide, width decides", {0, 0}, {100, 50}, A4, {}, 190.0 / 100},
      {"tall, height decides", {-10, -10}, {10, 290}, A4, {}, 277.0 / 300},
      {"landscape", {0, 0}, {100, 50}, {297, 210}, {}, 277.0 / 100},
      {"a flat line fills across", {0, 5}, {1000, 5}, A4, {}, 0.19},
      {"a point at a unit a millimetre", {3, 4}, {3, 4}, A4, {}, 1},
      {"at a scale", {0, 0}, {100, 50}, A4, {0.02}, 0.02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PageLayout layout = lay_out_page(c.lower_left, c.upper_right, c.paper, c.scale);
    EXPECT_DOUBLE_EQ(layout.paper_per_unit, c.per_unit);
    EXPECT_DOUBLE_EQ(layout.centre.x, (c.lower_left.x + c.upper_right.x) / 2);
    EXPECT_DOUBLE_EQ(layout.centre.y, (c.lower_left.y + c.upper_right.y) / 2);
    EXPECT_DOUBLE_EQ(layout.paper_centre.x, c.paper.width / 2);
    EXPECT_DOUBLE_EQ(layout.paper_centre.y, c.paper.height / 2);
  }
  const PageLayout empty = lay_out_page({1, 1}, {0, 0}, A4, {});
  EXPECT_EQ(empty.paper_per_unit, 1);
  EXPECT_EQ(empty.centre.x, 0);
}

// Any extents at fit: their corners land inside the printable area, as far from its left as
// from its right and from its bottom as from its top, and touch it on one side pair.
TEST(LayOutPage, FitPutsAnyExtentsInsideTheMarginsTouchingThem) {
  std::mt19937 random(30);
  std::uniform_real_distribution<double> place(-1e4, 1e4), size(1e-3, 1e4);
  std::uniform_int_distribution<int> sheet(0, 1);
  for (int i = 0; i < 1000; ++i) {
    const qv::Point low{place(random), place(random)};
    const qv::Point high{low.x + size(random), low.y + size(random)};
    const Paper paper = sheet(random) ? A4 : Paper{1189, 841};
    SCOPED_TRACE(testing::Message() << low.x << "," << low.y << " " << high.x << "," << high.y);
    const PageLayout l = lay_out_page(low, high, paper, {});
    auto on_paper = [&](qv::Point p) {
      return qv::Point{l.paper_centre.x + (p.x - l.centre.x) * l.paper_per_unit,
                       l.paper_centre.y + (p.y - l.centre.y) * l.paper_per_unit};
    };
    const qv::Point a = on_paper(low), b = on_paper(high);
    const double left = a.x, right = paper.width - b.x, bottom = a.y, top = paper.height - b.y;
    const double tolerance = 1e-9 * paper.height;
    EXPECT_GE(std::min({left, right, bottom, top}), PRINT_MARGIN - tolerance);
    EXPECT_NEAR(left, right, tolerance);
    EXPECT_NEAR(bottom, top, tolerance);
    EXPECT_NEAR(std::min(left, bottom), PRINT_MARGIN, tolerance);
  }
}

class PrintStructure : public FreshStore {};

// Whether anything but white lies in the box, given in millimetres from the image's lower left
// corner, of an image at 10 pixels a millimetre.
bool inked(const Image& image, double x0, double y0, double x1, double y1) {
  auto column = [](double mm) { return int(std::lround(mm * 10)); };
  return pixels_in(image, 0xFFFFFF, column(x0), image.height - column(y1), column(x1), image.height - column(y0)) <
         (column(x1) - column(x0) + 1) * (column(y1) - column(y0) + 1);
}

constexpr double DPI_10_PER_MM = 254;

// Each kind alone in a drawing that also holds a line from (0,0) to (100,0), so that the image
// is 110 by (extent + 10) millimetres: what is drawn stands where the kind puts it, and
// nothing stands where it does not.
TEST_F(PrintStructure, DrawsEveryKindOfElementWhereItLies) {
  const Point curve[4] = {{20, 20}, {30, 40}, {50, 40}, {60, 20}};
  const struct {
    const char* kind;
    std::function<void()> draw;
    double x0, y0, x1, y1;  // world box where ink must show
    double ex, ey;          // a world point inside the box where none may show
  } cases[] = {
      {"marker",
       [] {
         draw_marker(MARKER_STAR, {50, 30});
       },
       49, 29, 51, 31, 50, 20},
      {"circle",
       [] {
         draw_circle({50, 30}, 10);
       },
       59, 29, 61, 31, 50, 30},
      {"arc",
       [] {
         draw_arc({50, 30}, 10, 0, 90);
       },
       49, 39, 51, 41, 40, 30},
      {"rectangle",
       [] {
         draw_rectangle({50, 30}, 20, 10, 0, 0);
       },
       39, 29, 41, 31, 50, 30},
      {"ellipse",
       [] {
         draw_ellipse({50, 30}, 20, 5, 0);
       },
       69, 29, 71, 31, 50, 30},
      {"arrow",
       [] {
         draw_arrow({50, 30}, 10, 10, 0);
       },
       49, 29, 51, 31, 50, 45},
      {"polyline",
       [] {
         const Point p[3] = {{20, 20}, {50, 40}, {80, 20}};
         draw_polyline(MARKER_NONE, 0, 3, p);
       },
       34, 29, 36, 31, 50, 25},
      {"bezier", [&] { draw_bezier(curve); }, 39, 34, 41, 36, 40, 25},
      {"b-spline", [&] { draw_bspline(4, curve); }, 39, 38, 41, 40.5, 40, 22},
      {"stroke text",
       [] {
         draw_text(1, {20, 20}, "HHHH", 10, 8, 0);
       },
       20, 20, 52, 30, 40, 35},
      {"screen text",
       [] {
         draw_text(0, {20, 20}, "HHHH", 0, 0, 0);
       },
       20, 20, 28, 22, 40, 15},
      {"filled rectangle",
       [] {
         set_interior_style(0);
         draw_rectangle({50, 30}, 20, 10, 0, 0);
       },
       45, 28, 55, 32, 50, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh_store();
    open_structure("PART");
    draw_line({0, 0}, {100, 0});
    c.draw();
    close_structure("PART");
    ASSERT_TRUE(export_structure_png("PART", "part.png", DPI_10_PER_MM)) << last_error().message;
    const Image image = read_png("part.png");
    ASSERT_EQ(image.width, 1100);
    // World x lands 5 mm right of the image's edge, world y 5 mm above it.
    EXPECT_TRUE(inked(image, c.x0 + 5, c.y0 + 5, c.x1 + 5, c.y1 + 5));
    EXPECT_FALSE(inked(image, c.ex + 4.5, c.ey + 4.5, c.ex + 5.5, c.ey + 5.5));
  }
}

// A drawing placed in another through a reference prints where the reference puts it.
TEST_F(PrintStructure, DrawsWhatReferencesPlaceWherePlaced) {
  open_structure("BOLT");
  draw_circle({0, 0}, 2);
  close_structure("BOLT");
  open_structure("PART");
  draw_line({0, 0}, {100, 0});
  draw_reference("BOLT", {80, 20}, 0, 2);
  close_structure("PART");
  ASSERT_TRUE(export_structure_png("PART", "part.png", DPI_10_PER_MM)) << last_error().message;
  const Image image = read_png("part.png");
  EXPECT_TRUE(inked(image, 84 + 5 - 0.3, 20 + 5 - 0.3, 84 + 5 + 0.3, 20 + 5 + 0.3));  // its radius doubled
  EXPECT_FALSE(inked(image, 80 + 5 - 0.3, 20 + 5 - 0.3, 80 + 5 + 0.3, 20 + 5 + 0.3));
}

// Larger than the sheet at the scale asked: printed, cut by the sheet's edges, and said.
TEST_F(PrintStructure, SaysWhenTheDrawingIsLargerThanThePaper) {
  open_structure("PART");
  draw_line({0, 0}, {200, 0});
  close_structure("PART");
  const struct {
    const char* scale;
    Paper paper;
    bool cut;
  } cases[] = {
      {"1:1", A4, false}, {"2:1", A4, true}, {"2:1", {297, 210}, true}, {"fit", A4, false}, {"1:2", A4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    ASSERT_TRUE(print_structure_pdf("PART", "part.pdf", c.paper, *print_scale_named(c.scale)));
    EXPECT_STREQ(last_error().message,
                 c.cut ? "Drawing in PRINT STRUCTURE PDF is larger than the paper at that scale" : "");
  }
}

TEST_F(PrintStructure, RefusesWhatItCannotWriteAndLeavesNothing) {
  open_structure("PART");
  draw_line({0, 0}, {100, 0});
  close_structure("PART");
  EXPECT_FALSE(print_structure_pdf("NONE", "none.pdf", A4, {}));
  EXPECT_STREQ(last_error().message, "Structure in PRINT STRUCTURE PDF does not exist");
  EXPECT_FALSE(export_structure_png("PART", "part.png", 0));
  EXPECT_STREQ(last_error().message, "Resolution in EXPORT STRUCTURE PNG is not more than 0");
  // 110 mm at 4000 dots an inch is 17,323 pixels across.
  EXPECT_FALSE(export_structure_png("PART", "part.png", 4000));
  EXPECT_STREQ(last_error().message, "Drawing in EXPORT STRUCTURE PNG is too large for an image at that resolution");
  std::filesystem::create_directory("taken.pdf");
  EXPECT_FALSE(print_structure_pdf("PART", "taken.pdf", A4, {}));
  EXPECT_STREQ(last_error().message, "File in PRINT STRUCTURE PDF cannot be written");
  EXPECT_TRUE(std::filesystem::is_empty("taken.pdf"));
  // Only the log is left.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files += entry.path().filename() != "qv.err" && entry.path().filename() != "taken.pdf";
  EXPECT_EQ(files, 0);
}

void many_lines(const char* structure, int count) {
  open_structure(structure);
  for (int i = 0; i < count; ++i)
    draw_line({double(i % 100), double(i / 100)}, {double(i % 100) + 0.5, double(i / 100)});
  close_structure(structure);
}

// The share drawn grows to the whole, and then the file is made: 1 while it takes long.
TEST_F(PrintStructure, TellsTheShareDrawnAsItGoes) {
  many_lines("PART", 20000);
  std::vector<double> told;
  ASSERT_TRUE(print_structure_pdf("PART", "part.pdf", A4, {}, [&](double done) {
    told.push_back(done);
    return true;
  }));
  ASSERT_GE(told.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(told[k], 4096.0 * (k + 1) / 20000);
  for (size_t k = 4; k < told.size(); ++k) EXPECT_EQ(told[k], 1);
  EXPECT_GT(std::filesystem::file_size("part.pdf"), 0u);
}

// A cancel while drawing or while the file is made writes nothing and says so.
TEST_F(PrintStructure, ACancelledPrintWritesNothing) {
  many_lines("PART", 60000);
  for (const double cancel_at : {4096.0 / 60000, 1.0}) {
    SCOPED_TRACE(cancel_at);
    bool asked = false;
    auto cancel = [&](double done) {
      asked |= done == cancel_at;
      return done != cancel_at;
    };
    EXPECT_FALSE(print_structure_pdf("PART", "part.pdf", A4, {}, cancel));
    EXPECT_TRUE(asked);
    EXPECT_STREQ(last_error().message, "Printing in PRINT STRUCTURE PDF is cancelled");
    EXPECT_FALSE(std::filesystem::exists("part.pdf"));
  }
  // A small image is encoded in less than the tenth of a second between two words.
  EXPECT_FALSE(export_structure_png("PART", "part.png", 96, [](double) { return false; }));
  EXPECT_STREQ(last_error().message, "Printing in EXPORT STRUCTURE PNG is cancelled");
  EXPECT_FALSE(std::filesystem::exists("part.png"));
}

TEST_F(PrintStructure, RefusesADrawingThatReferencesMultiplyPastTheBudget) {
  set_placement_budget(100);
  open_structure("BOLT");
  draw_circle({0, 0}, 2);
  close_structure("BOLT");
  open_structure("PART");
  for (int i = 0; i < 60; ++i) draw_reference("BOLT", {double(i), 0}, 0, 1);
  close_structure("PART");
  EXPECT_FALSE(print_structure_pdf("PART", "part.pdf", A4, {}));
  EXPECT_STREQ(last_error().message, "Drawing in PRINT STRUCTURE PDF places too much to be written whole");
  EXPECT_FALSE(export_structure_png("PART", "part.png", 96));
  EXPECT_FALSE(std::filesystem::exists("part.pdf"));
  EXPECT_FALSE(std::filesystem::exists("part.png"));
  set_placement_budget(PLACEMENT_BUDGET);
}

}  // namespace
