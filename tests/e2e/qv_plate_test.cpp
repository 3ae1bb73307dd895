// The plate of examples/plate.qvs, drawn on every adapter with the editing commands: its DXF
// export read back by ezdxf holds exactly the plate's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/dxf_reader.hpp"
#include "support/text_file.hpp"

namespace {

// An entity as numbers in one order whatever way it was drawn: a line's ends sorted, an arc's
// angles within one turn.
struct Entity {
  std::string kind;
  std::vector<double> values;
};

Entity entity_of(const std::string& summary) {
  std::istringstream in(summary.substr(0, summary.find(" color=")));
  std::string block;
  Entity e;
  in >> block >> e.kind;
  for (double v; in >> v;) e.values.push_back(v);
  if (e.kind == "LINE" && e.values.size() == 4 &&
      std::make_pair(e.values[2], e.values[3]) < std::make_pair(e.values[0], e.values[1])) {
    std::swap(e.values[0], e.values[2]);
    std::swap(e.values[1], e.values[3]);
  }
  if (e.kind == "ARC" && e.values.size() == 5)
    for (int i : {3, 4}) e.values[i] = std::fmod(std::fmod(e.values[i], 360) + 360, 360);
  return e;
}

bool near(const Entity& a, const Entity& b) {
  if (a.kind != b.kind || a.values.size() != b.values.size()) return false;
  for (size_t i = 0; i < a.values.size(); ++i)
    if (std::fabs(a.values[i] - b.values[i]) > 1e-6) return false;
  return true;
}

const std::vector<Entity> PLATE = {
    // The edges, cut 5 short of each corner, and the four rounded corners.
    {"LINE", {-45, -30, 45, -30}},
    {"LINE", {50, -25, 50, 25}},
    {"LINE", {-45, 30, 45, 30}},
    {"LINE", {-50, -25, -50, 25}},
    {"ARC", {45, -25, 5, 270, 0}},
    {"ARC", {45, 25, 5, 0, 90}},
    {"ARC", {-45, 25, 5, 90, 180}},
    {"ARC", {-45, -25, 5, 180, 270}},
    // The holes.
    {"CIRCLE", {40, 20, 5}},
    {"CIRCLE", {-40, 20, 5}},
    {"CIRCLE", {-40, -20, 5}},
    {"CIRCLE", {40, -20, 5}},
    // The slot and its mirrored copy.
    {"LINE", {-25, -3, -15, -3}},
    {"LINE", {-25, 3, -15, 3}},
    {"ARC", {-15, 0, 3, 270, 90}},
    {"ARC", {-25, 0, 3, 90, 270}},
    {"LINE", {15, -3, 25, -3}},
    {"LINE", {15, 3, 25, 3}},
    {"ARC", {15, 0, 3, 90, 270}},
    {"ARC", {25, 0, 3, 270, 90}},
};

TEST(QvPlate, TheExampleDrawsThePlateExactlyOnEveryAdapter) {
  for (const Adapter& a : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    const Session::Run run = run_qv(std::string("--adapter ") + a.name +
                                    " --headless --script " EXAMPLES_DIR "/plate.qvs plate.qvd --export plate.dxf");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.bells(), 0) << run.out;
    const Lines dxf = ezdxf_summary("plate.dxf");
    ASSERT_FALSE(dxf.empty());
    EXPECT_EQ(dxf.front(), "audit 0 0 AC1015");
    std::vector<Entity> found;
    for (size_t i = 1; i < dxf.size(); ++i) found.push_back(entity_of(dxf[i]));
    EXPECT_EQ(found.size(), PLATE.size()) << testing::PrintToString(dxf);
    for (const Entity& want : PLATE) {
      const bool there = std::any_of(found.begin(), found.end(), [&](const Entity& e) { return near(e, want); });
      EXPECT_TRUE(there) << want.kind << " " << testing::PrintToString(want.values) << " in "
                         << testing::PrintToString(dxf);
    }
  }
}

}  // namespace
