// Name sets of element types and input classes.
#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/log.hpp"

namespace pictor {
namespace {

using NameSets = InFreshDirectory;

// Checks that a name set holds the values 0 to 11 and logs a refusal for others. Toggling removes
// 5, which was added, and brings in 7, which was not.
TEST_F(NameSets, HoldExactlyTheValuesAddedAndToggled) {
  NameSet set = 0;
  name_set_add(set, 0);
  name_set_add(set, 11);
  name_set_add(set, 5);
  name_set_toggle(set, 5);
  name_set_toggle(set, 7);
  for (int16_t v = 0; v < 12; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(name_set_contains(set, v), v == 0 || v == 11 || v == 7);
  }
  // Adding a value twice keeps it, where a toggle would drop it.
  name_set_add(set, 0);
  EXPECT_TRUE(name_set_contains(set, 0));
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(NameSets, AFilledSetHoldsEveryValue) {
  NameSet set = 0;
  name_set_fill(set);
  for (int16_t v = 0; v < 12; ++v) EXPECT_TRUE(name_set_contains(set, v)) << v;
}

TEST(NameSetRange, ValuesOutsideZeroToElevenAreRefusedAndChangeNothing) {
  for (int16_t v : {12, 13, 30, 31, -1, -2, INT16_MIN, INT16_MAX}) {
    SCOPED_TRACE(v);
    // A directory for each value keeps the log lines of one pass out of the next.
    TemporaryDirectory directory;
    NameSet set = 0;
    name_set_add(set, 3);
    const NameSet before = set;
    name_set_add(set, v);
    name_set_toggle(set, v);
    EXPECT_EQ(set, before);
    NameSet full = 0;
    name_set_fill(full);
    EXPECT_FALSE(name_set_contains(full, v));
    const std::string refused = "Value out of range in name set ";
    // One line each from add, toggle and contains.
    EXPECT_EQ(log_lines(), (Lines{refused, refused, refused}));
  }
}

}  // namespace
}  // namespace pictor
