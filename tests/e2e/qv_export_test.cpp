// qv's drawing leaving and coming back: the tour exported as the SVG of the whole drawing and
// as DXF, read by programs of their own, and a DXF opened and kept beside itself.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "qv_session.hpp"
#include "support/dxf_reader.hpp"
#include "support/png_image.hpp"
#include "support/svg_image.hpp"
#include "support/text_file.hpp"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

double attribute(const std::string& svg, const std::string& name) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(svg, m, std::regex(" " + name + "=\"([^\"]+)\""))) << name;
  return m.empty() ? 0 : std::stod(m[1]);
}

TEST(QvExport, TheTourAsSvgIsTheWholeDrawingWithRoundCirclesOnWhite) {
  TemporaryDirectory directory;
  const Session::Run run = run_qv("--headless --script " EXAMPLES_DIR "/tour.qvs tour.qvd --export tour.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = file_text("tour.svg");
  std::smatch box;
  ASSERT_TRUE(std::regex_search(svg, box, std::regex("viewBox=\"([-0-9.e]+),([-0-9.e]+) ([-0-9.e]+) ([-0-9.e]+)\"")));
  const double left = std::stod(box[1]), top = std::stod(box[2]), width = std::stod(box[3]);
  const double pixels = attribute(svg, "width") / width;  // per world unit, both ways
  EXPECT_NEAR(attribute(svg, "height"), std::stod(box[4]) * pixels, 1e-3);
  const Image image = render_svg("tour.svg", int(std::lround(attribute(svg, "width"))),
                                 int(std::lround(attribute(svg, "height"))));
  ASSERT_GT(image.width, 0) << "rsvg-convert (librsvg2-bin) renders the SVG";
  EXPECT_EQ(image.at(0, 0), WHITE);
  EXPECT_EQ(image.at(image.width - 1, image.height - 1), WHITE);
  const auto circles = saved("tour.qvd", "circle");
  ASSERT_GE(circles.size(), 3u);
  // Every circle is drawn all round where it is, and white inside near its centre.
  for (const auto& c : circles) {
    SCOPED_TRACE(::testing::PrintToString(c));
    const double cx = (c[0] - left) * pixels, cy = (-c[1] - top) * pixels, r = c[2] * pixels;
    for (int k = 0; k < 16; ++k) {
      const double a = k * std::numbers::pi / 8;
      EXPECT_GT(unlike_around(image, int(cx + r * std::cos(a)), int(cy + r * std::sin(a)), 1, WHITE), 0) << k;
    }
    EXPECT_EQ(unlike_around(image, int(cx), int(cy), int(r / 4), WHITE), 0);
  }
}

TEST(QvExport, TheTourAsDxfHoldsEveryLineAndCircleWhereQvDrewThem) {
  TemporaryDirectory directory;
  const Session::Run run = run_qv("--headless --script " EXAMPLES_DIR "/tour.qvs tour.qvd --export tour.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines dxf = ezdxf_summary("tour.dxf");
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.front(), "audit 0 0 AC1015");
  const std::pair<std::string, std::string> kinds[] = {{"line", "* LINE"}, {"circle", "* CIRCLE"}};
  for (const auto& [type, entity] : kinds) {
    SCOPED_TRACE(type);
    const auto elements = saved("tour.qvd", type);
    const Lines entities = starting_with(dxf, entity + " ");
    ASSERT_GT(elements.size(), 2u);
    ASSERT_EQ(entities.size(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      std::ostringstream want;
      want << entity;
      for (double v : elements[i]) want << ' ' << v;
      EXPECT_TRUE(same_words(entities[i].substr(0, entities[i].find(" color=")), want.str(), 1e-5))
          << entities[i] << "\n" << want.str();
    }
  }
}

TEST(QvExport, ADxfOpensAndIsKeptAsADrawingFileBesideIt) {
  TemporaryDirectory directory;
  const std::string fixture = file_text(DXF_FIXTURES "/r2000.dxf");
  std::ofstream("plan.dxf", std::ios::binary) << fixture;
  std::ofstream("plan.qvd") << "taken\n";
  std::ofstream("s.qvs") << "screenshot start.png\n";
  const Session::Run run = run_qv("--headless --script s.qvs plan.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("start.png"), "DXF read, 2 left out (qv.err); Exit saves it as plan-2.qvd\nSelect menu item");
  EXPECT_EQ(lines_of(run.log),
            Lines{"Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: 3DFACE 1, HATCH 1"});
  // The DXF and the file that had the name are as they were; the drawing is beside them.
  EXPECT_EQ(file_text("plan.dxf"), fixture);
  EXPECT_EQ(file_text("plan.qvd"), "taken\n");
  EXPECT_EQ(saved("plan-2.qvd", "circle").size(), 2u);  // one in the drawing, one in its block
  EXPECT_EQ(saved("plan-2.qvd", "bspline").size(), 1u);
}

// A DXF that cannot be read ends a headless run with status 6, and nothing is written: no
// export, no drawing file beside it.
TEST(QvExport, ARefusedDxfEndsTheHeadlessRunWritingNothing) {
  TemporaryDirectory directory;
  const std::string bad = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1,5\n20\n0\n0\nENDSEC\n0\nEOF\n";
  std::ofstream("plan.dxf", std::ios::binary) << bad;
  std::ofstream("s.qvs") << "screenshot start.png\n";
  const Session::Run run = run_qv("--headless --script s.qvs --export out.svg --export-view view.svg plan.dxf");
  EXPECT_EQ(run.status, 6) << run.err;
  EXPECT_EQ(run.err, "qv: plan.dxf was not read: Line in IMPORT STRUCTURE DXF does not parse plan.dxf:8\n");
  for (const char* file : {"out.svg", "view.svg", "plan.qvd", "start.png"}) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(file_text("plan.dxf"), bad);
}

// An export that references multiply past what can be written is not written, and says so.
TEST(QvExport, AnExportTooLargeToWriteWholeEndsWithStatus5) {
  TemporaryDirectory directory;
  {
    std::ofstream qvd("many.qvd");
    qvd << "QV drawing 1\nstructure \"L0\"\nline 0 1 0 1 1 0 0 1 1\nend\n";
    for (int level = 1; level <= 40; ++level)
      qvd << "structure \"L" << level << "\"\nref " << 2 * level << " 1 0 1 1 \"L" << level - 1
          << "\" 1 0 0 1 0 0\nref " << 2 * level + 1 << " 1 0 1 1 \"L" << level - 1 << "\" 1 0 0 1 1 0\nend\n";
    qvd << "structure \"S1\"\nref 100 1 0 1 1 \"L40\" 1 0 0 1 0 0\nend\n";
  }
  std::ofstream("s.qvs") << "";
  const Session::Run run = run_qv("--headless --script s.qvs --export many.svg many.qvd");
  EXPECT_EQ(run.status, 5) << run.err;
  EXPECT_NE(run.err.find("qv: the drawing was not exported to many.svg: Drawing in EXPORT STRUCTURE SVG places too "
                         "much to be written whole"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists("many.svg"));
}

// A DXF opens with its drawing fitted into view, wherever it lies; a drawing file opens in the
// window it always did.
TEST(QvExport, ADxfOpensFittedIntoViewAndADrawingFileAsItWas) {
  TemporaryDirectory directory;
  std::ofstream("far.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n10000\n20\n10000\n11\n10010\n21\n10005\n"
                              "0\nENDSEC\n0\nEOF\n";
  std::ofstream("far.qvd") << "QV drawing 1\nstructure \"S1\"\nline 0 2 0 1 1 10000 10000 10010 10005\nend\n";
  // Both ends show, with room to spare.
  std::ofstream("s.qvs") << "click-on drawing 9999.6 9999.8\nclick-on drawing 10010.4 10005.2\n";
  const Session::Run dxf = run_qv("--headless --script s.qvs far.dxf");
  EXPECT_EQ(dxf.status, 0) << dxf.err;
  const Session::Run qvd = run_qv("--headless --script s.qvs far.qvd");
  EXPECT_EQ(qvd.status, 2);
  EXPECT_EQ(qvd.err, "s.qvs:1: nothing on the screen is called \"drawing 9999.6 9999.8\"\n");
}

// What the reader read past is said above the prompt.
TEST(QvExport, ADxfReadPastItsWritersQuirksSaysSo) {
  TemporaryDirectory directory;
  std::ofstream("old.dxf", std::ios::binary) << file_text(DXF_FIXTURES "/quirks.dxf");
  std::ofstream("s.qvs") << "screenshot start.png\n";
  const Session::Run run = run_qv("--headless --script s.qvs old.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("start.png"),
            "Read past: byte-order mark, header variables after ENDSEC,\nno EOF\nDXF read; Exit saves it as old.qvd\nSelect menu item");
}

// Save as with a .dxf name writes the drawing as DXF and leaves it kept where it was.
TEST(QvExport, SaveAsWithADxfNameExportsTheDrawing) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").coordinate({1, 2}).choose("Return");
  s.choose("Draw").choose("Save as").enter("plan.dxf").choose("Return");
  s.choose("Points").coordinate({3, 4}).choose("Return").choose("Exit");
  const Session::Run run = s.run("d.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.bells(), 0);
  const Lines dxf = ezdxf_summary("plan.dxf");
  ASSERT_FALSE(dxf.empty());
  EXPECT_EQ(dxf.front(), "audit 0 0 AC1015");
  const Lines markers = starting_with(dxf, "* INSERT QV_MARKER_PLUS");
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(same_words(markers[0].substr(0, markers[0].find(" color=")), "* INSERT QV_MARKER_PLUS 1 2 * * 0"))
      << markers[0];
  EXPECT_EQ(saved("d.qvd", "marker").size(), 2u);
}

}  // namespace
