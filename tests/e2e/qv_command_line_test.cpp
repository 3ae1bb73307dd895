// The command line at "Select menu item": a word runs the command of that name, one character
// is a menu key, and Enter runs what was typed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

TEST(QvCommandLine, AWordRunsTheCommandOfThatNameInAnyMenu) {
  struct Case {
    const char* name;
    const char* menu_first;  // the menu shown when it is typed ("": MAIN)
    const char* typed;
    Shape drawn;  // after the point (10, 5) and, for a circle, the radius 7
  } cases[] = {
      {"the full name", "", "circle", circle({10, 5}, 7)},
      {"in capitals", "", "CIRCLE", circle({10, 5}, 7)},
      {"blanks about it", "Draw", "  circle ", circle({10, 5}, 7)},
      {"a form it alone starts with", "Lines", "poi", marker({10, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    if (*c.menu_first) s.choose(c.menu_first);
    s.enter(c.typed).coordinate({10, 5});
    if (c.drawn.type == 2) s.enter("7");
    const Session::Run run = s.dump().run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(), {{0, c.drawn}})) << testing::PrintToString(run.drawing());
    EXPECT_EQ(run.bells(), 0);
  }
}

TEST(QvCommandLine, AMenuKeyWaitsForEnter) {
  TemporaryDirectory directory;
  Session s;
  // "3" is MAIN's third item, Lines; "1" there is "2 pts".
  s.type("3").screenshot("typed.png").key("Enter").enter("1").coordinate({0, 0}).coordinate({4, 3}).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("typed.png"), "Select menu item 3");
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, line({0, 0}, {4, 3})}})) << testing::PrintToString(run.drawing());
}

TEST(QvCommandLine, BackspaceEditsAndEscapeClearsTheLine) {
  TemporaryDirectory directory;
  Session s;
  s.type("exit").key("Escape").screenshot("cleared.png");
  s.type("circlx").key("Backspace").type("e").screenshot("edited.png").key("Enter");
  s.coordinate({0, 0}).enter("2").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("cleared.png"), "Select menu item");
  EXPECT_EQ(prompt_line("edited.png"), "Select menu item circle");
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, circle({0, 0}, 2)}})) << testing::PrintToString(run.drawing());
  EXPECT_EQ(run.bells(), 0);
}

// A word that names nothing, or starts several names, is refused with the bell; help lists
// the names without it.
TEST(QvCommandLine, WhatNamesNoCommandIsRefusedAndHelpListsThem) {
  struct Case {
    const char* typed;
    const char* said;
    int bells;
  } cases[] = {
      {"frobnicate", "Unknown command: frobnicate (help lists them)", 1},
      {"re", "Which command? re starts redo rectangle", 1},
      {"Help", "Commands: help history snap grid gridsnap ortho", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TemporaryDirectory directory;
    Session s;
    s.enter(c.typed).screenshot("said.png").dump();
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(prompt_line("said.png").find(c.said), 0u) << prompt_line("said.png");
    EXPECT_EQ(prompt_line("said.png").find("Select menu item"), prompt_line("said.png").rfind("\n") + 1);
    EXPECT_EQ(run.bells(), c.bells);
    EXPECT_TRUE(run.drawing().empty());
  }
}

// help's list takes many lines on a narrow screen, and an unknown word of a full line more
// than the screen holds; shown and erased, they leave the menu area and the title band as they
// were.
TEST(QvCommandLine, ALongMessageLeavesTheMenuAndTitleAlone) {
  const std::string long_word(250, 'w');
  for (const Adapter& adapter : {CGA, VGA, EGA, HERCULES})
    for (const std::string& typed : {std::string("help"), long_word}) {
      SCOPED_TRACE(std::string(adapter.name) + " " + typed.substr(0, 4));
      TemporaryDirectory directory;
      Session s(adapter);
      s.screenshot("before.png").enter(typed).screenshot("shown.png").type("x").key("Escape");
      s.screenshot("erased.png");
      const Session::Run run = s.run();
      ASSERT_EQ(run.status, 0) << run.err;
      const Image before = read_png("before.png");
      ASSERT_EQ(before.width, adapter.width);
      const int menu_right = adapter.width / 4 - 1;
      const int title_bottom = static_cast<int>(0.05 * adapter.height / adapter.ndc_height) - 1;
      const auto changed = [&](const Image& later, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) n += later.at(x, y) != before.at(x, y);
        return n;
      };
      const Image shown = read_png("shown.png");
      const Image erased = read_png("erased.png");
      ASSERT_EQ(shown.width, adapter.width);
      ASSERT_EQ(erased.width, adapter.width);
      EXPECT_GT(changed(shown, menu_right + 1, title_bottom + 1, adapter.width - 1, adapter.height - 1), 0)
          << "the list is shown";
      for (const Image* later : {&shown, &erased}) {
        EXPECT_EQ(changed(*later, 0, 0, menu_right, adapter.height - 1), 0) << "the menu area";
        EXPECT_EQ(changed(*later, 0, 0, adapter.width - 1, title_bottom), 0) << "the title band";
      }
    }
}

TEST(QvCommandLine, MenusAndButtonsHaveNamesToo) {
  TemporaryDirectory directory;
  Session s;
  s.enter("lines").choose("2 pts").coordinate({0, 0}).coordinate({4, 0}).choose("Return");
  s.enter("clear").enter("y").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.dumps(), 1u);
  EXPECT_TRUE(run.drawing().empty()) << "clear, the button's name, empties the drawing";
}

TEST(QvCommandLine, ACommandNamedOnTheAboutScreenLeavesItAndRuns) {
  TemporaryDirectory directory;
  Session s;
  s.choose("About QV").enter("points").coordinate({1, 2}).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.structures(), (Lines{"COLOR MENU", "FIXED MENU", "S1", "S2", "MENU"})) << "INFO is gone";
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({1, 2})}})) << testing::PrintToString(run.drawing());
}

// Without a mouse Space clicks and Escape switches the cursor's step while the line is empty;
// once something is typed they are a blank and the line's cancelling.
TEST(QvCommandLine, WithoutAMouseSpaceAndEscapeEditALineBegun) {
  TemporaryDirectory directory;
  Session s;
  s.type("x").key("Space").type("y").screenshot("blank.png").key("Escape");
  s.key("Left", 24).key("Up", 17).key("Space");  // (80, 70): "Points", with steps of 10
  s.enter("c").enter("3").enter("4").dump();     // "Coordinate" by its key
  const Session::Run run = s.run("--no-mouse");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(prompt_line("blank.png"), "Select menu item x y");
  EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({3, 4})}})) << testing::PrintToString(run.drawing());
}

}  // namespace
