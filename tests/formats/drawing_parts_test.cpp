// Drawing files with parts: the blocks of a file as a namespace of their own, so that a
// drawing saved opens again, twice, under any name, and saves the same bytes.
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

class DrawingParts : public FreshStore {};

std::string part(int p) {
  std::string name = std::to_string(p);
  name.insert(name.begin(), 'P');
  return name;
}

// Parts that place earlier parts, and the drawing that places them, from the seed.
void draw_random_drawing(unsigned seed) {
  std::mt19937 random(seed);
  auto value = [&] { return static_cast<double>(std::uniform_int_distribution<int>(-50, 50)(random)) / 4; };
  const int parts = std::uniform_int_distribution<int>(1, 5)(random);
  for (int p = 0; p <= parts; ++p) {
    open_structure(p == parts ? "S1" : part(p).c_str());
    for (int e = 0; e < 4; ++e) {
      set_element_id(e);
      switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0: draw_circle({value(), value()}, 1 + std::abs(value())); break;
        case 1: draw_line({value(), value()}, {value() + 20, value()}); break;
        default:
          if (p > 0)
            draw_reference(part(std::uniform_int_distribution<int>(0, p - 1)(random)).c_str(), {value(), value()},
                           value(), 0.5);
      }
    }
  }
}

std::string with_last_block_named(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.rfind("structure \"" + from + "\"");
  return at == std::string::npos ? text : text.replace(at, from.size() + 12, "structure \"" + to + "\"");
}

TEST_F(DrawingParts, ASavedDrawingOpensAgainTwiceAndSavesTheSameBytes) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    fresh_store();
    draw_random_drawing(seed);
    ASSERT_TRUE(save_structure("S1", "first.qvd"));
    fresh_store();
    ASSERT_EQ(load_structure("S1", "first.qvd"), 1);
    ASSERT_TRUE(save_structure("S1", "again.qvd"));
    EXPECT_EQ(file_text("again.qvd"), file_text("first.qvd"));
    // Its parts are there already, with the same elements: the second drawing shares them.
    ASSERT_EQ(load_structure("S2", "first.qvd"), 1);
    ASSERT_TRUE(save_structure("S2", "second.qvd"));
    EXPECT_EQ(file_text("second.qvd"), with_last_block_named(file_text("first.qvd"), "S1", "S2"));
    EXPECT_EQ(log_lines(), Lines{});
  }
}

TEST_F(DrawingParts, AReferenceToTheLastBlockMeansTheTargetAndATakenNameIsReadAsANewOne) {
  std::ofstream("d.qvd") << "QV drawing 1\n"
                            "structure \"P\"\ncircle 1 1 0 1 0 0 0 1\nend\n"
                            "structure \"LOOSE\"\nref 2 1 0 1 0 \"S\" 1 0 0 1 0 0\nend\n"
                            "structure \"S\"\nref 3 1 0 1 0 \"P\" 1 0 0 1 5 0\nend\n";
  open_structure("P");
  draw_line({0, 0}, {1, 1});  // not what the file's "P" holds
  ASSERT_EQ(load_structure("MENU", "d.qvd"), 1);
  EXPECT_EQ(log_lines(), Lines{"Structure in LOAD STRUCTURE already exists and is read as d.qvd:2 P~1"});
  ASSERT_TRUE(save_structure("LOOSE", "loose.qvd"));
  EXPECT_EQ(file_text("loose.qvd"), "QV drawing 1\n"
                                    "structure \"P~1\"\ncircle 1 1 0 1 0 0 0 1\nend\n"
                                    "structure \"MENU\"\nref 3 1 0 1 0 \"P~1\" 1 0 0 1 5 0\nend\n"
                                    "structure \"LOOSE\"\nref 2 1 0 1 0 \"MENU\" 1 0 0 1 0 0\nend\n");
}

}  // namespace
