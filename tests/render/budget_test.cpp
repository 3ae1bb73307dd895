// The work a drawing may ask of one redraw: references that multiply are cut at a budget,
// and nesting beyond the limit, each with one logged line, while the rest is still drawn.
#include <gtest/gtest.h>

#include <string>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/log.hpp"
#include "support/reference_chains.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

namespace {

class Budget : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }
};

}  // namespace

TEST_F(Budget, StructuresEachPlacingTheLastTwiceEndWithOneLineAndTheRestDrawn) {
  references_that_multiply(40);
  set_color(4);
  draw_line({-40, 30}, {40, 30});  // after the references in the structure, drawn first by class
  open_structure("TOP");
  draw_reference(level(40).c_str(), {0, 0}, 0, 1);
  set_text_color(5);
  draw_text(1, {-40, -30}, "END", 4, 3, 0);  // a note: drawn before the references
  close_structure("TOP");
  post_structure_to_view("TOP", "V");  // 2^40 placements asked for
  EXPECT_EQ(log_lines(), (Lines{"Drawing reaches too many placements; the rest of them are left out "}));
  EXPECT_GT(pixels_in(4, {-40, 29}, {40, 31}), 0);
  EXPECT_GT(pixels_in(5, {-40, -31}, {-20, -25}), 0);
}

TEST_F(Budget, NestingDeeperThanTheLimitIsCutWithOneLine) {
  constexpr int DEPTH = 300;
  open_structure(level(DEPTH).c_str());
  draw_circle({0, 0}, 1);
  for (int i = DEPTH - 1; i >= 0; --i) {
    open_structure(level(i).c_str());
    draw_reference(level(i + 1).c_str(), {0, 0}, 0, 1);
  }
  draw_line({-40, 30}, {40, 30});
  close_structure(level(0).c_str());
  post_structure_to_view(level(0).c_str(), "V");
  EXPECT_EQ(log_lines(), (Lines{"References nest too deep; the structures below are left out L256"}));
  EXPECT_GT(pixels_in(2, {-40, 29}, {40, 31}), 0);
  EXPECT_EQ(pixels_in(2, {-2, -2}, {2, 2}), 0);
}
