// DXF import: files written by another program open as the elements they draw, a file qv
// wrote comes back as it was, and a malformed file adds nothing.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/dxf_reader.hpp"
#include "support/fresh_store.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

// Imports DXF text into an emptied store and judges the result by the log and by the lines of the
// drawing file the structure then saves as. The input is a fixture, a text put together in the
// test, or a file qv has just exported. Where another program wrote the input, the saved lines are
// searched for expected beginnings within a tolerance; where qv wrote it, they must equal the
// lines saved before the export. Emptying the store between steps leaves the files in the working
// folder, so an export can be read back into a store that no longer holds its source.
class DxfImport : public FreshStore {};

// The drawing file lines of the structure and those it references.
Lines saved(const char* structure) {
  // Each call writes over the same file, so a result to compare with later has to be kept as the
  // returned lines, as the round trips do with `before`.
  save_structure(structure, "saved.qvd");
  return lines_of(file_text("saved.qvd"));
}

// The line that has the words of `want` first (numbers within 1e-4), or "" when none has.
std::string line_like(const Lines& lines, const std::string& want) {
  // Only as many words of a line are compared as `want` has, so "polyline * 1 0 3 1 5 0" finds a
  // polyline whatever its points are. Quoted texts with blanks split the same way on both sides.
  size_t words = 0;
  std::istringstream count(want);
  for (std::string word; count >> word;) ++words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string head, word;
    for (size_t i = 0; i < words && in >> word; ++i) head += (i ? " " : "") + word;
    // The first match wins, so `want` must hold enough words to tell its element from the others
    // of the same kind.
    if (same_words(head, want, 1e-4)) return line;
  }
  // An empty line gives points_of no points, which is why callers assert a size before they use
  // front() or back().
  return "";
}

// The points of a polyline line: the words after its point count.
std::vector<Point> points_of(const std::string& polyline) {
  std::istringstream in(polyline);
  std::string word;
  // Nine words come before the coordinates: the kind, seven attributes and the point count. From
  // "polyline 0 1 0 1 1 5 0 3 0 0 4 0 4 3" the points (0, 0), (4, 0) and (4, 3) remain.
  for (int i = 0; i < 9; ++i) in >> word;
  std::vector<Point> points;
  for (double x, y; in >> x >> y;) points.push_back({x, y});
  return points;
}

// Binary mode keeps the bytes as given, zeros included, and the temporary stream closes at the end
// of the statement, so the file is complete before an import opens it.
void write(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The BOLT reference shows how a placement is checked: its six numbers are a matrix and an offset,
// here a scale of 2 with a quarter turn. The base point (1, 0) goes to x = 0 * 1 - 2 * 0 + 20 = 20
// and y = 2 * 1 + 0 * 0 - 2 = 0.
TEST_F(DxfImport, DrawingsWrittenByAnotherProgramOpenWithTheirElements) {
  // Ids stand as "*": they follow the order of the entities.
  const Lines common = {
      "structure \"BOLT\"",
      "circle * 1 0 1 1 1 0 1",
      "line * 1 0 1 1 0 0 2 0",
      "structure \"S\"",
      "line * 2 0 1 1 0 0 10 0",
      "circle * 3 2 1 1 5 5 2",  // green and dashed
      "arc * 4 0 1 1 0 0 3 0 90",  // blue, from its layer
      "marker * 1 0 1 1 0 1 1",
      "polyline * 1 0 1 0 5 1 3 0 30 4 30 0 34",  // a solid, filled
      "text * 1 0 1 1 0 -5 \"Hello\" 1 2.5 1.875 30",
      // The block's base point (1, 0) lands on the insertion point.
      "ref * 1 0 1 1 \"BOLT\" 0 2 -2 0 20 -2",
  };
  // These must be found in the two later files and must not be found in r12.dxf; the loop compares
  // presence with the flag, so a false match fails as well.
  const Lines since_2000 = {
      "ellipse * 1 0 1 1 30 30 10 5 0",
      "bspline * 1 0 1 1 5 0 40 10 50 20 40 30 50 40 40",
      "bezier * 1 0 1 1 4 50 0 55 10 60 -10 65 0",
      "text * 1 0 1 1 0 -12 \"Line one line two\" 1 2 1.5 0",
  };
  struct Case {
    const char* file;
    bool since_2000;
    const char* left_out;
    // The width expected in the saved line of the bulged polyline; it is also part of the words
    // that pick that line out.
    int bulge_width;
  } cases[] = {
      {"r12.dxf", false, "3DFACE 1", 1},
      {"r2000.dxf", true, "3DFACE 1, HATCH 1", 3},
      {"r2018.dxf", true, "3DFACE 1, HATCH 1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fresh_store();
    // Starts at a value no case expects, so an import that never sets the count fails the check
    // below.
    int32_t left_out = -1;
    ASSERT_EQ(import_structure_dxf("S", (std::string(DXF_FIXTURES) + "/" + c.file).c_str(), &left_out), 1);
    EXPECT_EQ(log_lines(),
              Lines{std::string("Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: ") + c.left_out});
    // The count is the sum over the kinds named in the log: one 3DFACE, and one HATCH more in the
    // later files.
    EXPECT_EQ(left_out, c.since_2000 ? 2 : 1);
    const Lines lines = saved("S");
    for (const std::string& want : common) EXPECT_NE(line_like(lines, want), "") << want;
    for (const std::string& want : since_2000) EXPECT_EQ(line_like(lines, want) != "", c.since_2000) << want;
    // The polyline's bulge of 1 is a half circle to the right of (10, 10) to (10, 20).
    const std::string bulged = line_like(lines, "polyline * 1 0 " + std::to_string(c.bulge_width) + " 1 5 0");
    const std::vector<Point> arc = points_of(bulged);
    ASSERT_GT(arc.size(), 10u) << bulged;
    EXPECT_EQ(arc.front().x, 0);
    EXPECT_EQ(arc.back().y, 20);
    bool reaches_right = false;
    // Point 0 begins the straight piece at x = 0, so the circle starts at point 1. Its centre (10,
    // 15) is the middle of the chord from (10, 10) to (10, 20), and its radius is half that chord,
    // 5.
    for (size_t i = 1; i < arc.size(); ++i) {
      EXPECT_NEAR(std::hypot(arc[i].x - 10, arc[i].y - 15), 5, 1e-3) << i;
      // Distance alone would also accept a half circle bulging to the left; only the right one
      // comes near (15, 15).
      reaches_right = reaches_right || arc[i].x > 14.99;
    }
    EXPECT_TRUE(reaches_right);
  }
}

// Splines that are not uniform cubics, and parts of ellipses, become polylines along them.
TEST_F(DxfImport, OtherCurvesArePolylinesAlongThem) {
  ASSERT_EQ(import_structure_dxf("S", DXF_FIXTURES "/r2018.dxf"), 1);
  const Lines lines = saved("S");
  // The left half of an ellipse about (30, 10), with half axes 2 across and 4 up, running from
  // (30, 14) to (30, 6). The count of 113 is matched exactly, so a change in how finely curves are
  // cut changes this line too.
  const std::vector<Point> half = points_of(line_like(lines, "polyline * 1 0 1 1 5 0 113 30 14"));
  ASSERT_EQ(half.size(), 113u);
  for (const Point& p : half) {
    // Keeps the points on the left half; the equation below holds for the whole ellipse.
    EXPECT_LE(p.x, 30.0001);
    EXPECT_NEAR(std::pow((p.x - 30) / 2, 2) + std::pow((p.y - 10) / 4, 2), 1, 1e-4);
  }
  EXPECT_NEAR(half.back().y, 6, 1e-5);
  // The clamped spline runs from its first control point to its last; ezdxf says where it
  // passes in between.
  const std::vector<Point> curve = points_of(line_like(lines, "polyline * 1 0 1 1 5 0 * 0 60"));
  ASSERT_GT(curve.size(), 20u);
  EXPECT_EQ(curve.back().x, 50);
  EXPECT_EQ(curve.back().y, 70);
  int status = 0;
  // The six control points repeat those of the fixture's spline, and order 4 means degree 3. If
  // the fixture's spline changes, this list has to change with it.
  const std::string on_curve = run_ezdxf_script(
      "-c 'import ezdxf.math as m; s = m.BSpline([(0, 60), (10, 70), (20, 60), (30, 70), (40, 60), (50, 70)], "
      "order=4); print(\" \".join(\"%.6f %.6f\" % (p.x, p.y) for p in s.approximate(400)))'",
      status);
  ASSERT_EQ(status, 0) << on_curve;
  std::istringstream in(on_curve);
  for (double x, y; in >> x >> y;) {
    double nearest = 1e9;
    for (size_t i = 1; i < curve.size(); ++i) {
      const double ax = curve[i - 1].x, ay = curve[i - 1].y, dx = curve[i].x - ax, dy = curve[i].y - ay;
      // The nearest place on the segment, held between its ends. For the segment (0, 0) to (2, 0)
      // and the point (3, 1), t would be 1.5, is held to 1, and the distance is taken from (2, 0).
      const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(ax + t * dx - x, ay + t * dy - y));
    }
    // Measured from the reference samples to the segments, not to the vertices, so the polyline
    // may have fewer points than the samples but may not cut a corner by 0.01 or more.
    EXPECT_LT(nearest, 0.01) << x << " " << y;
  }
}

// Draws elements of many kinds with changing ids, colours, styles, widths and fills, so that an
// attribute lost or carried over to the next element shows as a changed line.
TEST_F(DxfImport, WhatQvExportedComesBackAsItWas) {
  const Point square[5] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-30, 0}};
  open_structure("PART");
  set_color(4);
  draw_circle({10, 0}, 5);
  draw_marker(MARKER_BOX, {0, 0});
  open_structure("S");
  set_element_id(10);
  draw_line({-40, -30}, {35, 25});
  set_line_style(3);
  set_line_width(5);
  draw_arc({0, 0}, 30, 30, -200);
  set_interior_style(0);
  draw_rectangle({0, 0}, 60, 30, 6, 20);
  draw_ellipse({0, 0}, 15, 35, 30);
  draw_arrow({30, 10}, 25, 15, 150);
  set_interior_style(1);
  set_element_id(11);
  draw_polyline(MARKER_STAR, 1, 4, square);
  draw_bezier(square);
  draw_bspline(5, square);
  set_text_color(9);
  draw_text(0, {-40, 20}, "bitmap \"text\" 100%", 0, 0, 0);
  draw_text(1, {-40, -20}, "Turned", 8, 6, 30);
  draw_marker(MARKER_NONE, {3, 3});
  draw_reference("PART", {-20, 0}, 90, 2);
  // Taken before the store is emptied. The lines include PART, which S references, so the
  // referenced structure has to come back as well.
  const Lines before = saved("S");
  ASSERT_TRUE(export_structure_dxf("S", "out.dxf"));
  fresh_store();
  ASSERT_EQ(import_structure_dxf("S", "out.dxf"), 1);
  EXPECT_EQ(log_lines(), Lines{});
  // Whole lines are compared as text, with no tolerance and no open ids.
  EXPECT_EQ(saved("S"), before);
}

// However many points an element has, its id, fill and markers come back with it.
TEST_F(DxfImport, LongPolylinesAndSplinesComeBackWithTheirIdsFillsAndMarkers) {
  // 32767 is the largest count the int16_t parameter can take.
  for (int count : {227, 228, 300, 5000, 32767}) {
    SCOPED_TRACE(count);
    fresh_store();
    std::vector<Point> points;
    // Lays the points in rows of 181 with a small ripple, so that neighbours differ and many
    // coordinates have fractions: point 200 is at about (7.03, 1.4).
    for (int i = 0; i < count; ++i) points.push_back({float(i % 181) * 0.37f, float(i / 181) + 0.1f * (i % 7)});
    open_structure("S");
    set_element_id(1000 + count);
    set_interior_style(0);
    draw_polyline(MARKER_CIRCLE_PLUS, 1, static_cast<int16_t>(count), points.data());
    set_element_id(5000 + count);
    draw_bspline(static_cast<int16_t>(count), points.data());
    close_structure("S");
    const Lines before = saved("S");
    ASSERT_TRUE(export_structure_dxf("S", "out.dxf"));
    fresh_store();
    ASSERT_EQ(import_structure_dxf("S", "out.dxf"), 1);
    EXPECT_EQ(log_lines(), Lines{});
    EXPECT_EQ(saved("S"), before);
  }
}

// The element qv wrote an entity from is the entity only while no one has changed it.
TEST_F(DxfImport, AnEntityAnotherProgramChangedIsReadAsItNowIs) {
  // The export is edited by ezdxf, which moves the line's start from (0, 0) to (5, 5) and writes
  // the file anew.
  open_structure("S");
  draw_line({0, 0}, {10, 0});
  draw_rectangle({0, 0}, 4, 2, 0, 0);
  ASSERT_TRUE(export_structure_dxf("S", "out.dxf"));
  int status = 0;
  const std::string out = run_ezdxf_script(
      "-c 'import ezdxf; d = ezdxf.readfile(\"out.dxf\"); line = d.modelspace().query(\"LINE\")[0]; "
      "line.dxf.start = (5, 5); d.saveas(\"out.dxf\")'",
      status);
  ASSERT_EQ(status, 0) << out;
  fresh_store();
  ASSERT_EQ(import_structure_dxf("S", "out.dxf"), 1);
  const Lines lines = saved("S");
  EXPECT_NE(line_like(lines, "line * * 0 1 1 5 5 10 0"), "") << ::testing::PrintToString(lines);
  // The old start must be gone too; finding both lines would mean the entity was read twice.
  EXPECT_EQ(line_like(lines, "line * * 0 1 1 0 0 10 0"), "");
}

TEST_F(DxfImport, AMalformedFileIsRefusedWholeWithItsLine) {
  const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
  auto entities = [](const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; };
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  } cases[] = {
      {"a number that is not one", entities(line + "0\nCIRCLE\n10\n1,5\n20\n0\n40\n1\n"),
       "Line in IMPORT STRUCTURE DXF does not parse bad.dxf:20"},
      {"a number that is not finite", entities(line + "0\nCIRCLE\n10\nnan\n20\n0\n40\n1\n"),
       "Value in IMPORT STRUCTURE DXF is not finite bad.dxf:20"},
      {"a number too large for a double", entities(line + "0\nCIRCLE\n10\n1e400\n20\n0\n40\n1\n"),
       "Value in IMPORT STRUCTURE DXF is not finite bad.dxf:20"},
      {"a code that is not one", entities(line + "x\nCIRCLE\n"), "Line in IMPORT STRUCTURE DXF does not parse bad.dxf:17"},
      {"no groups at all", "", "File in IMPORT STRUCTURE DXF has no EOF bad.dxf:1"},
      {"a file of zeros", std::string(1 << 20, '\0'), "Line in IMPORT STRUCTURE DXF does not parse bad.dxf:1"},
      {"a last group without its value", "0\nSECTION\n2\nENTITIES\n" + line + "0\n",
       "File in IMPORT STRUCTURE DXF ends inside a group bad.dxf:17"},
      {"a section without its end", "0\nSECTION\n2\nENTITIES\n" + line + "0\nEOF\n",
       "Section in IMPORT STRUCTURE DXF has no ENDSEC bad.dxf:1"},
      {"a polyline without its end", entities(line + "0\nPOLYLINE\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n"),
       "Entity in IMPORT STRUCTURE DXF has no SEQEND bad.dxf:17"},
      {"an insert of no block", entities(line + "0\nINSERT\n2\nNONE\n10\n0\n20\n0\n"),
       "Block in IMPORT STRUCTURE DXF does not exist bad.dxf:17"},
      {"a block without its end", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n" + line + "0\nENDSEC\n0\nEOF\n",
       "Block in IMPORT STRUCTURE DXF has no ENDBLK bad.dxf:5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    // The target structure exists beforehand with a circle, so a refusal that emptied it or added
    // the valid line would change the four lines counted below.
    open_structure("S");
    draw_circle({0, 0}, 1);
    close_structure("S");
    write("bad.dxf", c.text);
    EXPECT_EQ(import_structure_dxf("S", "bad.dxf"), 0);
    EXPECT_EQ(log_lines(), Lines{c.refusal});
    EXPECT_EQ(saved("S").size(), 4u);  // the header, the structure, its circle, its end
    // Matters for the last case, whose block is named B.
    EXPECT_EQ(structure_exists("B"), 0);
  }
  fresh_store();
  EXPECT_EQ(import_structure_dxf("S", "missing.dxf"), 0);
  EXPECT_EQ(log_lines(), Lines{"File in IMPORT STRUCTURE DXF cannot be read missing.dxf"});
  // Here S did not exist beforehand, and a refused import must not create it.
  EXPECT_EQ(structure_exists("S"), 0);
}

// As with drawing files: a pipe would wait for a writer and a device could never end.
TEST_F(DxfImport, OnlyARegularFileIsRead) {
  std::filesystem::create_directory("folder");
  // Opening a pipe for reading waits until something writes to it, so an import that opened it
  // plainly would hang this test instead of failing it.
  ASSERT_EQ(mkfifo("pipe.dxf", 0600), 0);
  for (const char* path : {"folder", "pipe.dxf", "/dev/zero"}) {
    SCOPED_TRACE(path);
    fresh_store();
    EXPECT_EQ(import_structure_dxf("S", path), 0);
    EXPECT_EQ(log_lines(), Lines{std::string("File in IMPORT STRUCTURE DXF is not a regular file ") + path});
    EXPECT_EQ(structure_exists("S"), 0);
  }
}

// Blocks take names no structure has; placements a reference cannot make are left out and
// counted.
TEST_F(DxfImport, BlocksBecomeStructuresOfFreeNamesPlacedAsReferencesCan) {
  // Takes the name PART before the import, so the block of that name has to become "PART~2".
  open_structure("PART");
  close_structure("PART");
  const std::string block = "0\nBLOCK\n2\nPART\n10\n0\n20\n0\n70\n0\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n";
  const std::string long_block =
      "0\nBLOCK\n2\nA_BLOCK_NAME_LONGER_THAN_A_STRUCTURE_NAME\n10\n0\n20\n0\n0\nPOINT\n10\n0\n20\n0\n0\nENDBLK\n";
  // Every insert stands at (1, 2); `more` adds groups for scale (41 and 42) or for columns and
  // their spacing (70 and 44).
  auto insert = [](const char* name, const char* more) {
    return std::string("0\nINSERT\n2\n") + name + "\n10\n1\n20\n2\n" + more;
  };
  // The first insert writes the block's name in lower case and must still find it. Of the five
  // inserts, the third is mirrored by its x scale of -1 and the fourth has scales 1 and 2; these
  // two are the ones counted as left out.
  write("blocks.dxf", "0\nSECTION\n2\nBLOCKS\n" + block + long_block + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                          insert("part", "41\n3\n42\n3\n") + insert("A_BLOCK_NAME_LONGER_THAN_A_STRUCTURE_NAME", "") +
                          insert("PART", "41\n-1\n") + insert("PART", "41\n1\n42\n2\n") +
                          insert("PART", "70\n2\n44\n10\n") + "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(import_structure_dxf("S", "blocks.dxf"), 1);
  EXPECT_EQ(log_lines(),
            Lines{"Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: INSERT mirrored 1, INSERT "
                  "scaled unevenly 1"});
  const Lines lines = saved("S");
  EXPECT_NE(line_like(lines, "ref * 1 0 1 1 \"PART~2\" 3 0 -0 3 1 2"), "");
  // The long name is cut to its first 19 characters and needs no number, since no other structure
  // has it.
  EXPECT_NE(line_like(lines, "ref * 1 0 1 1 \"A_BLOCK_NAME_LONGER\" 1 0 -0 1 1 2"), "");
  // An array of two columns ten apart.
  EXPECT_NE(line_like(lines, "ref * 1 0 1 1 \"PART~2\" 1 0 -0 1 11 2"), "");
  EXPECT_NE(line_like(lines, "structure \"PART~2\""), "");
  // The POINT in the long-named block, which shows that the block's contents came along with its
  // name.
  EXPECT_NE(line_like(lines, "marker * 1 0 1 1 0 0 0"), "");
}

}  // namespace
