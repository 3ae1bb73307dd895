// qv printing as a user prints: --export FILE.pdf on a paper at a scale, read back with
// pdfinfo and rastered with pdftoppm and measured; --export FILE.png at a resolution; the
// options refused as bad usage; a print that cannot be written leaves nothing.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

// A horizontal line 100 long at y = 0 from x = 0, and a vertical one 50 long at x = 120 from
// y = 10: extents 120 by 60 about (60, 30).
void write_lines_drawing() {
  std::ofstream("lines.qvd") << "QV drawing 1\nstructure \"S1\"\n"
                                "line 0 2 0 1 1 0 0 100 0\n"
                                "line 1 2 0 1 1 120 10 120 60\n"
                                "end\n";
}

struct PageSize {
  double width = 0, height = 0;  // points
};
PageSize page_size(const std::string& pdf) {
  std::system(("pdfinfo " + pdf + " >info.txt 2>&1").c_str());
  std::smatch m;
  const std::string info = file_text("info.txt");
  if (!std::regex_search(info, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) return {};
  return {std::stod(m[1]), std::stod(m[2])};
}

// The page rastered at 10 pixels a millimetre.
Image raster(const std::string& pdf) {
  std::system(("pdftoppm -r 254 -png -singlefile " + pdf + " page").c_str());
  return read_png("page.png");
}

bool dark(const Image& image, int x, int y) { return (image.at(x, y) & 0xFF) < 128; }

// The dark run of a row or a column that passes through (x, y), in pixels: first and last.
struct InkRun {
  int first = -1, last = -1;
  double length_mm() const { return (last - first + 1) / 10.0; }
};
InkRun run_through(const Image& image, int x, int y, bool across) {
  if (!dark(image, x, y)) return {};
  InkRun r{across ? x : y, across ? x : y};
  auto at = [&](int i) { return across ? dark(image, i, y) : dark(image, x, i); };
  const int end = across ? image.width : image.height;
  while (r.first > 0 && at(r.first - 1)) --r.first;
  while (r.last + 1 < end && at(r.last + 1)) ++r.last;
  return r;
}
int pixel(double mm) { return int(std::lround(mm * 10)); }

TEST(QvPrint, PdfPagesAreThePaperAskedFor) {
  TemporaryDirectory directory;
  write_lines_drawing();
  const struct {
    const char* paper;
    double width, height;
  } cases[] = {{"", 595.276, 841.89}, {"A4", 595.276, 841.89}, {"A4-landscape", 841.89, 595.276},
               {"Letter", 612, 792},  {"A3", 841.89, 1190.55}, {"A0-landscape", 3370.39, 2383.94}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    std::remove("lines.pdf");
    const std::string paper = *c.paper ? std::string(" --paper ") + c.paper : "";
    const Session::Run run = run_qv("--headless lines.qvd --export lines.pdf" + paper);
    ASSERT_EQ(run.status, 0) << run.err;
    const PageSize size = page_size("lines.pdf");
    EXPECT_NEAR(size.width, c.width, 0.01);
    EXPECT_NEAR(size.height, c.height, 0.01);
  }
}

// Printed at a scale the drawing's middle stands in the page's middle and its lengths are the
// scale's, within a tenth of a millimetre, both across and up.
TEST(QvPrint, AtAScaleLengthsAreTrueAndTheDrawingCentred) {
  TemporaryDirectory directory;
  write_lines_drawing();
  const struct {
    const char* scale;
    const char* paper;
    double per_unit;
    double page_width, page_height;
  } cases[] = {{"1:1", "A4", 1, 210, 297}, {"1:2", "A4", 0.5, 210, 297}, {"2:1", "A3-landscape", 2, 420, 297}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const Session::Run run =
        run_qv(std::string("--headless lines.qvd --export lines.pdf --print-scale ") + c.scale + " --paper " + c.paper);
    ASSERT_EQ(run.status, 0) << run.err;
    const Image page = raster("lines.pdf");
    ASSERT_NEAR(page.width, pixel(c.page_width), 1);  // the raster's last column may be partial
    // (60, 30) at the middle of the sheet; millimetres from its top left corner.
    auto across = [&](double x) { return c.page_width / 2 + (x - 60) * c.per_unit; };
    auto down = [&](double y) { return c.page_height / 2 - (y - 30) * c.per_unit; };
    const InkRun horizontal = run_through(page, pixel(across(50)), pixel(down(0)), true);
    EXPECT_NEAR(horizontal.length_mm(), 100 * c.per_unit, 0.1);
    EXPECT_NEAR(horizontal.first / 10.0, across(0), 0.1);
    const InkRun vertical = run_through(page, pixel(across(120)), pixel(down(35)), false);
    EXPECT_NEAR(vertical.length_mm(), 50 * c.per_unit, 0.1);
    EXPECT_NEAR(vertical.first / 10.0, down(60), 0.1);
  }
}

// fit, the default: the extents fill the area inside the 10 mm margins one way and are
// centred the other.
TEST(QvPrint, FitFillsThePrintableAreaCentred) {
  TemporaryDirectory directory;
  write_lines_drawing();
  const struct {
    const char* paper;
    double width, height;
  } cases[] = {{"A4", 210, 297}, {"A4-landscape", 297, 210}};
  for (const auto& [paper, width, height] : cases) {
    SCOPED_TRACE(paper);
    const Session::Run run = run_qv(std::string("--headless lines.qvd --export lines.pdf --paper ") + paper);
    ASSERT_EQ(run.status, 0) << run.err;
    const Image page = raster("lines.pdf");
    const double k = std::min((width - 20) / 120, (height - 20) / 60);
    const double bottom = height / 2 + 30 * k;  // the drawing's y = 0, from the top
    const InkRun horizontal = run_through(page, pixel(width / 2), pixel(bottom), true);
    EXPECT_NEAR(horizontal.first / 10.0, 10, 0.1);  // the extents' left on the left margin
    EXPECT_NEAR(horizontal.length_mm(), 100 * k, 0.1);
    const InkRun vertical = run_through(page, pixel(width - 10) - 1, pixel(bottom - 35 * k), false);
    EXPECT_NEAR(vertical.length_mm(), 50 * k, 0.1);
    EXPECT_NEAR(vertical.first / 10.0, height / 2 - 30 * k, 0.1);  // the top of the extents
  }
}

// 240 mm across at 2:1 on A4's 210: printed as far as the sheet reaches, and said.
TEST(QvPrint, ADrawingLargerThanThePaperIsPrintedCutAndSaidSo) {
  TemporaryDirectory directory;
  write_lines_drawing();
  Session::Run run = run_qv("--headless lines.qvd --export lines.pdf --print-scale 2:1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "qv: lines.pdf: the drawing is larger than the paper at that scale: its edges are cut\n");
  EXPECT_NEAR(page_size("lines.pdf").width, 595.276, 0.01);
  run = run_qv("--headless lines.qvd --export lines.pdf --print-scale 2:1 --paper A3-landscape");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

// Headless, a print that takes more than half a second says how far it is on standard error
// when that is a terminal (script(1) gives the run one), and says nothing into a file.
TEST(QvPrint, LongPrintsSayHowFarTheyAreOnATerminal) {
  TemporaryDirectory directory;
  {
    std::ofstream drawing("big.qvd");
    drawing << "QV drawing 1\nstructure \"S1\"\n";
    for (int i = 0; i < 150000; ++i)
      drawing << "line " << i << " 2 0 1 1 " << i % 400 << " " << i / 400 << " " << i % 400 + 3 << " " << i / 400
              << "\n";
    drawing << "end\n";
  }
  const std::string qv = std::string(QV_PROGRAM) + " --headless big.qvd --export big.pdf";
  ASSERT_EQ(std::system(("script -qec '" + qv + "' /dev/null >terminal.txt").c_str()), 0);
  EXPECT_NE(file_text("terminal.txt").find("\rqv: Printing big.pdf: making the file"), std::string::npos)
      << file_text("terminal.txt");
  EXPECT_GT(page_size("big.pdf").width, 0);
  const Session::Run run = run_qv("--headless big.qvd --export big.pdf");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(QvPrint, PngIsTheDrawingAtAUnitAMillimetreAtTheResolutionAsked) {
  TemporaryDirectory directory;
  write_lines_drawing();
  Session::Run run = run_qv("--headless lines.qvd --export lines.png --dpi 254");
  ASSERT_EQ(run.status, 0) << run.err;
  Image image = read_png("lines.png");
  // The extents and 5 mm about them.
  EXPECT_EQ(image.width, 1300);
  EXPECT_EQ(image.height, 700);
  const InkRun horizontal = run_through(image, 500, 650, true);
  EXPECT_EQ(horizontal.first, 50);
  EXPECT_NEAR(horizontal.length_mm(), 100, 0.1);
  EXPECT_EQ(image.at(500, 600), 0xFFFFFFu);
  run = run_qv("--headless lines.qvd --export lines.png");
  ASSERT_EQ(run.status, 0) << run.err;
  image = read_png("lines.png");
  EXPECT_EQ(image.width, 491);  // 130 mm at 96 dots an inch
  EXPECT_EQ(image.height, 265);
}

TEST(QvPrint, BadPrintOptionsAreBadUsageAndWriteNothing) {
  TemporaryDirectory directory;
  write_lines_drawing();
  const struct {
    const char* options;
    const char* said;
  } cases[] = {
      {"--paper B5", "qv: --paper B5: not a paper size"},
      {"--paper A4landscape", "qv: --paper A4landscape: not a paper size"},
      {"--print-scale 50", "qv: --print-scale 50: not a scale"},
      {"--print-scale 1:0", "qv: --print-scale 1:0: not a scale"},
      {"--dpi 0", "qv: --dpi 0: not a whole number"},
      {"--dpi 96.5", "qv: --dpi 96.5: not a whole number"},
      {"--dpi 2401", "qv: --dpi 2401: not a whole number"},
      {"--paper A4 --paper A3", "--paper"},
      {"--print-scale 1:1 --print-scale 1:2", "--print-scale"},
      {"--export-view lines.pdf", "qv writes no file of that type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const Session::Run run = run_qv(std::string("--headless lines.qvd --export lines.pdf ") + c.options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists("lines.pdf"));
  }
}

// The export's name is taken by a directory: nothing is written, in it or beside it, and the
// run says so and ends with the status of an export not written.
TEST(QvPrint, APrintThatCannotBeWrittenLeavesNothingBehind) {
  TemporaryDirectory directory;
  write_lines_drawing();
  for (const std::string name : {"taken.pdf", "taken.png"}) {
    SCOPED_TRACE(name);
    std::filesystem::create_directory(name);
    const Session::Run run = run_qv("--headless lines.qvd --export " + name);
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.err.find("not exported to " + name), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(name));
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string file = entry.path().filename().string();
      EXPECT_TRUE(file == "taken.pdf" || file == "taken.png" || file == "lines.qvd" || file == "qv.err" ||
                  file == "out.txt" || file == "err.txt")
          << file;
    }
  }
}

// In the window: MODIFY's last page holds "Print", which asks for the file name and prints on
// the options' paper; a name without an extension takes ".pdf"; one of another type is refused.
TEST(QvPrint, ThePrintCommandWritesThePdfToTheNameTyped) {
  for (const Adapter& adapter : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(adapter.name);
    TemporaryDirectory directory;
    Session s(adapter);
    s.choose("Points").coordinate({5, 5}).coordinate({-20, 10}).choose("Return");
    s.choose("Draw").choose("Modify").choose("More").choose("More").choose("Print").enter("sheet");
    s.choose("Print").enter("notes.txt").screenshot("refused.png");
    const Session::Run run = s.run("--paper A3-landscape");
    ASSERT_EQ(run.status, 0) << run.err;
    const PageSize size = page_size("sheet.pdf");
    EXPECT_NEAR(size.width, 1190.55, 0.01);
    EXPECT_NEAR(size.height, 841.89, 0.01);
    EXPECT_FALSE(std::filesystem::exists("notes.txt"));
    if (adapter.name == VGA.name) {  // the prompt line is read back on the VGA
      EXPECT_EQ(prompt_line("refused.png"), "Print writes .pdf, not .txt\nSelect menu item");
    }
  }
}

}  // namespace
