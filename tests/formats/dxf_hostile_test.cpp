// DXF files that other writers' quirks or a hostile hand made: every one opens (or is refused)
// at once, with what was read past told, and what opens can be saved.
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

class DxfHostile : public FreshStore {};

constexpr const char* READ_PAST = "File in IMPORT STRUCTURE DXF was read past its faults: ";

std::string section(const char* name, const std::string& body) {
  return std::string("0\nSECTION\n2\n") + name + "\n" + body + "0\nENDSEC\n";
}
std::string entities(const std::string& body) { return section("ENTITIES", body) + "0\nEOF\n"; }
const std::string LINE = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";

void write(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The element lines of the drawing file the structure saves as.
Lines saved(const char* structure) {
  EXPECT_TRUE(save_structure(structure, "saved.qvd"));
  Lines elements;
  for (const std::string& line : lines_of(file_text("saved.qvd")))
    if (line.rfind("structure ", 0) != 0 && line != "end" && line.rfind("QV drawing", 0) != 0) elements.push_back(line);
  return elements;
}

TEST_F(DxfHostile, WritersQuirksAreReadPastAndTold) {
  struct Case {
    const char* name;
    std::string text;
    std::string told;  // after READ_PAST; "" when nothing is
    Lines elements;
  } cases[] = {
      {"a subnormal header variable", section("HEADER", "9\n$EXTMIN\n10\n2.2e-313\n20\n0\n") + entities(LINE), "",
       {"line 0 1 0 1 1 0 0 1 1"}},
      {"a coordinate too small for a double", entities("0\nLINE\n10\n1e-400\n20\n0\n11\n1\n21\n1\n"), "",
       {"line 0 1 0 1 1 0 0 1 1"}},
      {"header variables after its ENDSEC",
       section("HEADER", "9\n$ACADVER\n1\nAC1009\n") + "9\n$EXTMIN\n10\n0\n20\n0\n9\n$LIMMAX\n10\n1\n" + entities(LINE),
       "header variables after ENDSEC", {"line 0 1 0 1 1 0 0 1 1"}},
      {"a byte-order mark", "\xEF\xBB\xBF" + entities(LINE), "byte-order mark", {"line 0 1 0 1 1 0 0 1 1"}},
      {"no EOF", section("ENTITIES", LINE), "no EOF", {"line 0 1 0 1 1 0 0 1 1"}},
      {"all three", "\xEF\xBB\xBF" + section("HEADER", "") + "9\n$X\n70\n1\n" + section("ENTITIES", LINE),
       "byte-order mark, header variables after ENDSEC, no EOF", {"line 0 1 0 1 1 0 0 1 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    write("quirk.dxf", c.text);
    ASSERT_EQ(import_structure_dxf("S", "quirk.dxf"), 1) << ::testing::PrintToString(log_lines());
    EXPECT_EQ(log_lines(), c.told.empty() ? Lines{} : Lines{READ_PAST + c.told});
    EXPECT_EQ(std::string(last_error().detail), c.told);
    EXPECT_EQ(saved("S"), c.elements);
  }
}

TEST_F(DxfHostile, ADrawingWithAnOldWritersQuirksOpensWhole) {
  ASSERT_EQ(import_structure_dxf("S", DXF_FIXTURES "/quirks.dxf"), 1);
  EXPECT_EQ(log_lines(), Lines{std::string(READ_PAST) + "byte-order mark, header variables after ENDSEC, no EOF"});
  EXPECT_EQ(saved("S"), (Lines{"line 0 1 0 1 1 0 0 10 0", "circle 1 1 0 1 1 5 5 2"}));
}

// Numbers no writer means: each is refused, or brought into its range and told with its
// entity, and the file opens at once.
TEST_F(DxfHostile, HostileNumbersAreRefusedOrBroughtIntoRange) {
  const std::string block = "0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nPOINT\n10\n0\n20\n0\n0\nENDBLK\n";
  auto with_block = [&](const std::string& body) {
    return section("BLOCKS", block) + entities(body);
  };
  struct Case {
    const char* name;
    std::string text;
    std::string told;  // the log's lines, joined by "|"
    Lines elements;
  } cases[] = {
      {"the least colour", entities("0\nLINE\n62\n-2147483648\n10\n0\n20\n0\n11\n1\n21\n1\n"),
       std::string(READ_PAST) + "LINE group 62 out of range (line 7)", {"line 0 1 0 1 1 0 0 1 1"}},
      {"a colour past any int", entities("0\nCIRCLE\n62\n9223372036854775807\n10\n0\n20\n0\n40\n1\n"),
       std::string(READ_PAST) + "CIRCLE group 62 out of range (line 7)", {"circle 0 1 0 1 1 0 0 1"}},
      {"a colour past a long long", entities("0\nCIRCLE\n62\n99999999999999999999\n10\n0\n20\n0\n40\n1\n"),
       "Line in IMPORT STRUCTURE DXF does not parse quirk.dxf:8", {}},
      {"a lineweight past any int", entities("0\nLINE\n370\n-4611686018427387904\n10\n0\n20\n0\n11\n1\n21\n1\n"),
       std::string(READ_PAST) + "LINE group 370 out of range (line 7)", {"line 0 1 0 1 1 0 0 1 1"}},
      {"an array of more copies than an int holds",
       with_block("0\nINSERT\n2\nB\n10\n0\n20\n0\n70\n4294967297\n71\n4294967297\n"),
       "Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: INSERT array of too many copies 1|" +
           std::string(READ_PAST) + "INSERT group 70 out of range (line 35), INSERT group 71 out of range (line 37)",
       {}},
      {"a spline's degree past any int",
       entities("0\nSPLINE\n71\n4294967299\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n"),
       "Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: SPLINE of broken knots 1|" +
           std::string(READ_PAST) + "SPLINE group 71 out of range (line 7)",
       {}},
      {"text alignments past any int", entities("0\nTEXT\n1\nHi\n40\n2\n10\n1\n20\n1\n72\n-9000000000\n73\n9000000000\n"),
       std::string(READ_PAST) + "TEXT group 72 out of range (line 15), TEXT group 73 out of range (line 17)",
       {"text 0 1 0 1 1 1 1 \"Hi\" 1 2 1.5 0"}},
      {"an attachment past any int", entities("0\nMTEXT\n1\nHi\n40\n2\n10\n1\n20\n1\n71\n1099511627776\n"),
       std::string(READ_PAST) + "MTEXT group 71 out of range (line 15)", {"text 0 1 0 1 1 -2 1 \"Hi\" 1 2 1.5 0"}},
      // The least flags: open.
      {"polyline flags past any int",
       entities("0\nLWPOLYLINE\n70\n-1099511627775\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n"),
       std::string(READ_PAST) + "LWPOLYLINE group 70 out of range (line 7)",
       {"polyline 0 1 0 1 1 5 0 3 0 0 4 0 4 3"}},
      // Read as it went: a 90-byte file once took seconds and gigabytes.
      {"an ellipse going round ten million radians",
       entities("0\nELLIPSE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n10000000.5\n"), "", {}},
      {"an ellipse whose range is whole turns", entities("0\nELLIPSE\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n-1\n42\n24.132741228718345\n"), "",
       {"ellipse 0 1 0 1 1 0 0 2 1 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    write("quirk.dxf", c.text);
    const bool refused = c.told.rfind("Line in", 0) == 0;
    ASSERT_EQ(import_structure_dxf("S", "quirk.dxf"), refused ? 0 : 1);
    std::string told;
    for (const std::string& line : log_lines()) told += (told.empty() ? "" : "|") + line;
    EXPECT_EQ(told, c.told);
    if (refused) continue;
    const Lines elements = saved("S");
    if (std::string(c.name).rfind("an ellipse going", 0) == 0) {
      // A part of a turn, 10000000.5 less 1591549 turns, cut into chords within a tolerance.
      ASSERT_EQ(elements.size(), 1u);
      EXPECT_EQ(elements[0].rfind("polyline 0 1 0 1 1 5 0 ", 0), 0u) << elements[0];
      EXPECT_LT(elements[0].size(), 8000u);
    } else {
      EXPECT_EQ(elements, c.elements);
    }
  }
}

// A spline of 200,000 control points on uneven knots would need more points than a polyline
// holds: it is left out before any point of it is made.
TEST_F(DxfHostile, ASplineOfTooManySpansIsLeftOutBeforeItIsCut) {
  std::string body = "0\nSPLINE\n71\n3\n";
  const int n = 200000;
  for (int k = 0; k < n + 4; ++k) body += "40\n" + std::to_string(k < 4 ? 0 : k >= n ? n : k + (k % 3) * 0.25) + "\n";
  for (int i = 0; i < n; ++i) body += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 7) + "\n";
  write("long.dxf", entities(body + LINE));
  ASSERT_EQ(import_structure_dxf("S", "long.dxf"), 1);
  EXPECT_EQ(log_lines(),
            Lines{"Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: SPLINE of too many points 1"});
  EXPECT_EQ(saved("S"), Lines{"line 0 1 0 1 1 0 0 1 1"});
}

// Thousands of blocks whose names agree in every character a structure name keeps each get a
// name of their own.
TEST_F(DxfHostile, BlocksOfOneLongPrefixTakeNamesOfTheirOwn) {
  const int n = 3000;
  std::string blocks, inserts;
  for (int i = 0; i < n; ++i) {
    const std::string name = "A_BLOCK_NAME_PREFIX_" + std::to_string(i);
    blocks += "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n0\nPOINT\n10\n0\n20\n0\n0\nENDBLK\n";
    inserts += "0\nINSERT\n2\n" + name + "\n10\n0\n20\n0\n";
  }
  write("many.dxf", section("BLOCKS", blocks) + entities(inserts));
  ASSERT_EQ(import_structure_dxf("S", "many.dxf"), 1);
  std::set<std::string> names;
  for (const std::string& line : lines_of(file_text((save_structure("S", "saved.qvd"), "saved.qvd"))))
    if (line.rfind("structure ", 0) == 0) names.insert(line);
  EXPECT_EQ(names.size(), size_t(n) + 1);
  EXPECT_TRUE(names.count("structure \"A_BLOCK_NAME_PREFIX\""));
  EXPECT_TRUE(names.count("structure \"A_BLOCK_NAME_PREF~2\""));
  EXPECT_TRUE(names.count("structure \"A_BLOCK_NAME_P~3000\""));
}

// A block that places itself, or blocks that place each other, would be a drawing no file
// could hold: the placements that close the loop are left out and counted.
TEST_F(DxfHostile, BlocksPlacedInsideThemselvesAreLeftOutSoThatTheDrawingSaves) {
  auto block = [](const char* name, const std::string& body) {
    return std::string("0\nBLOCK\n2\n") + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n";
  };
  auto insert = [](const char* name) { return std::string("0\nINSERT\n2\n") + name + "\n10\n1\n20\n0\n"; };
  const std::string circle = "0\nCIRCLE\n10\n0\n20\n0\n40\n1\n";
  write("loops.dxf", section("BLOCKS", block("SELF", circle + insert("SELF")) + block("B", circle + insert("C")) +
                                           block("C", insert("B") + insert("SELF"))) +
                         entities(insert("SELF") + insert("B") + insert("C")));
  ASSERT_EQ(import_structure_dxf("S", "loops.dxf"), 1);
  EXPECT_EQ(log_lines(),
            Lines{"Entities in IMPORT STRUCTURE DXF that cannot be shown are left out: INSERT of a block inside itself 2"});
  // SELF is left out of itself, and B out of C, which B places.
  EXPECT_EQ(saved("S"), (Lines{"circle 0 1 0 1 1 0 0 1", "ref 3 1 0 1 1 \"SELF\" 1 0 -0 1 1 0", "circle 1 1 0 1 1 0 0 1",
                               "ref 2 1 0 1 1 \"C\" 1 0 -0 1 1 0", "ref 4 1 0 1 1 \"SELF\" 1 0 -0 1 1 0",
                               "ref 5 1 0 1 1 \"B\" 1 0 -0 1 1 0", "ref 6 1 0 1 1 \"C\" 1 0 -0 1 1 0"}));
}

}  // namespace
