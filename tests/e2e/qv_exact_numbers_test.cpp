// Numbers as a surveyor types them: quarter turns without a rounded angle in them, and large
// and small coordinates kept bit for bit through the drawing file, DXF and SVG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

// The x and y of each marker of a drawing file.
std::vector<std::pair<double, double>> saved_markers(const std::string& qvd) {
  std::vector<std::pair<double, double>> points;
  for (const auto& m : saved(qvd, "marker")) points.emplace_back(m.at(1), m.at(2));
  return points;
}

TEST(QvExactNumbers, QuarterTurnsTypedOrDerivedHaveExactZeros) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  for (const char* typed : {"0,60", "@60<270", "5,5", "@3<180", "@2<-90", "@4<450"}) s.enter(typed);
  s.choose("Return");
  lines_through(s, {{{0, 0}, {0, 10}}});
  s.choose("Lines").choose("Parallel").at({0, 5}).enter("10").choose("Return");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::pair<double, double>> expected = {{0, 60}, {0, 0}, {5, 5}, {2, 5}, {2, 3}, {2, 7}};
  EXPECT_EQ(saved_markers("session.qvd"), expected);
  const auto lines = saved("session.qvd", "line");
  ASSERT_EQ(lines.size(), 2u);
  // The parallel's ends, 10 across from (0, 0) and (0, 10): nothing but 0 where 0 belongs.
  EXPECT_EQ(std::abs(lines[1].at(0)), 10);
  EXPECT_EQ(lines[1].at(1), 0);
  EXPECT_EQ(lines[1].at(2), lines[1].at(0));
  EXPECT_EQ(lines[1].at(3), 10);
}

TEST(QvExactNumbers, LargeAndSmallCoordinatesSurviveSaveOpenDxfAndSvg) {
  struct Typed {
    const char* x;
    const char* y;
    const char* svg_y;  // the SVG's y runs downwards
  };
  const Typed typed[] = {
      {"123456.789", "100000.123", "-100000.123"},
      {"512345.67", "5412345.89", "-5412345.89"},
      {"0.000123", "-4.5e-06", "4.5e-06"},
      {"1e-09", "2.5e-12", "-2.5e-12"},
  };
  std::vector<std::pair<double, double>> points;
  for (const Typed& t : typed) points.emplace_back(std::strtod(t.x, nullptr), std::strtod(t.y, nullptr));

  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Coordinate");
  for (const Typed& t : typed) s.enter(std::string(t.x) + "," + t.y);
  const Session::Run typed_run = s.run("--export drawing.dxf");
  ASSERT_EQ(typed_run.status, 0) << typed_run.err;
  const std::string saved_text = file_text("session.qvd");
  EXPECT_EQ(saved_markers("session.qvd"), points) << saved_text;
  const std::string dxf = file_text("drawing.dxf");
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.x);
    EXPECT_NE(saved_text.find(std::string(" ") + t.x + " " + t.y + "\n"), std::string::npos) << saved_text;
    EXPECT_NE(dxf.find(std::string(" 10\n") + t.x + "\n 20\n" + t.y + "\n"), std::string::npos);
  }

  // Opened and saved again, the drawing is the same text; its SVG names the same numbers.
  std::ofstream("nothing.qvs") << "";
  const Session::Run opened = run_qv("--headless --script nothing.qvs --export drawing.svg session.qvd");
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(file_text("session.qvd"), saved_text);
  const std::string svg = file_text("drawing.svg");
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.x);
    EXPECT_NE(svg.find(std::string("M") + t.x + ","), std::string::npos) << svg;
    EXPECT_NE(svg.find(std::string(",") + t.svg_y + " "), std::string::npos) << svg;
  }

  // The DXF read back gives the drawing's numbers bit for bit.
  const Session::Run read_back = run_qv("--headless --script nothing.qvs drawing.dxf");
  ASSERT_EQ(read_back.status, 0) << read_back.err;
  EXPECT_EQ(saved_markers("drawing.qvd"), points) << file_text("drawing.qvd");
}

}  // namespace
