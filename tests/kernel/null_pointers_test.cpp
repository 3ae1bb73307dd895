// A null pointer where a call wants points, a text, a path or room for an answer: refused with
// a logged line naming the operation, never a throw, never a crash.
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"

using namespace pictor;

namespace {

// Runs each listed call with nullptr in one place and checks that the store answers with a log
// line instead of failing. Every case gets a new store with an open view "V" and an open structure
// "S" that holds a line and is posted to "V", so the other arguments can name things that exist.
// The log is read before and after the call, and the difference has to be one line with the
// operation's name in it.
class NullPointers : public FreshStore {};

TEST_F(NullPointers, AreRefusedWithALineNamingTheOperation) {
  struct Case {
    const char* operation;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*call)();
  };
  const Case cases[] = {
      {"DRAW POLYLINE", [] { draw_polyline(MARKER_NONE, 0, 3, nullptr); }},
      {"DRAW BEZIER", [] { draw_bezier(nullptr); }},
      {"DRAW BSPLINE", [] { draw_bspline(5, nullptr); }},
      {"DRAW TEXT", [] { draw_text(0, {0, 0}, nullptr, 1, 1, 0); }},
      {"DRAW REFERENCE", [] { draw_reference(nullptr, {0, 0}, 0, 1); }},
      {"OPEN STRUCTURE", [] { open_structure(nullptr); }},
      {"OPEN STRUCTURE IMMEDIATE", [] { open_structure_immediate(nullptr); }},
      {"SAVE STRUCTURE", [] { EXPECT_FALSE(save_structure("S", nullptr)); }},
      {"LOAD STRUCTURE", [] { EXPECT_EQ(load_structure("T", nullptr), 0); }},
      {"EXPORT VIEW SVG", [] { EXPECT_FALSE(export_view_svg("V", nullptr)); }},
      {"EXPORT STRUCTURE SVG", [] { EXPECT_FALSE(export_structure_svg("S", nullptr, false)); }},
      {"EXPORT STRUCTURE DXF", [] { EXPECT_FALSE(export_structure_dxf("S", nullptr)); }},
      {"IMPORT STRUCTURE DXF", [] { EXPECT_EQ(import_structure_dxf("T", nullptr), 0); }},
      {"INQUIRE OPEN STRUCTURE", [] { inquire_open_structure(nullptr); }},
      {"INQUIRE STRUCTURES", [] { EXPECT_EQ(inquire_structures(0, nullptr), 0); }},
      {"INQUIRE VIEWS", [] { EXPECT_EQ(inquire_views(0, nullptr), 0); }},
      {"INQUIRE STRUCTURES POSTED TO VIEW", [] { EXPECT_EQ(inquire_structures_posted_to_view(0, "V", nullptr), 0); }},
      {"COPY NAME", [] { copy_name(nullptr, "S", NAME_SIZE); }},
      {"INQUIRE ELEMENT COUNTS",
       [] {
         uint32_t removals = 0;
         EXPECT_EQ(inquire_element_counts("S", nullptr, removals), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    fresh_store();
    Point a{0, 0}, b{1, 0.5};
    open_view("V", a, b, 0, 0);
    open_structure("S");
    draw_line({0, 0}, {1, 1});
    post_structure_to_view("S", "V");
    const Lines before = log_lines();
    c.call();
    const Lines after = log_lines();
    // An assertion, so that back() is not reached unless the log has grown by exactly one line.
    ASSERT_EQ(after.size(), before.size() + 1);
    // The leading " in " keeps one name from matching the tail of another: "OPEN STRUCTURE" is not
    // found in a line about "INQUIRE OPEN STRUCTURE".
    EXPECT_NE(after.back().find(std::string(" in ") + c.operation + " "), std::string::npos) << after.back();
  }
}

}  // namespace
