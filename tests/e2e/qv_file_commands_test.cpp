// Open and New: another drawing in place of this one, after the question about the changes
// not saved, each with its own undo history.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

// A drawing file holding one line, written by qv itself.
void write_drawing_with_a_line(const std::string& file) {
  Session s;
  lines_through(s, {{{0, 0}, {10, 0}}});
  ASSERT_EQ(s.choose("Exit").run("", file).status, 0);
}

TEST(QvFileCommands, OpenShowsTheFileAndStartsItsOwnHistory) {
  TemporaryDirectory directory;
  write_drawing_with_a_line("other.qvd");
  Session s;
  s.choose("Points").coordinate({5, 5}).choose("Return");
  s.enter("open").enter("n").enter("other.qvd").dump();
  // Nothing of the other drawing's making to undo; the next element takes the next id there.
  s.key("Ctrl+Z").choose("Points").coordinate({1, 1}).choose("Return").dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {{0, line({0, 0}, {10, 0})}})) << testing::PrintToString(run.drawing(0));
  EXPECT_TRUE(drawing_is(run.drawing(1), {{0, line({0, 0}, {10, 0})}, {1, marker({1, 1})}}))
      << testing::PrintToString(run.drawing(1));
  EXPECT_EQ(run.bells(), 1) << "Nothing to undo";
}

TEST(QvFileCommands, ChangesNotSavedAreSavedOrGivenUpAsAnswered) {
  struct Case {
    const char* answer;
    bool emptied;
    bool saved;
  } cases[] = {{"y", true, true}, {"n", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TemporaryDirectory directory;
    Session s;
    s.choose("Points").coordinate({5, 5}).choose("Return");
    s.enter("new").enter(c.answer).dump();
    const Session::Run run = s.run("", "mine.qvd");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.drawing().empty(), c.emptied);
    EXPECT_EQ(file_text("mine.qvd").find("marker") != std::string::npos, c.saved) << file_text("mine.qvd");
  }
}

TEST(QvFileCommands, WhatCannotBeOpenedLeavesTheDrawingAsItWas) {
  struct Case {
    const char* name;
    std::function<void(Session&)> answers;
    const char* said;  // the start of the line above the prompt ("": none)
  } cases[] = {
      {"Escape at the question about the changes", [](Session& s) { s.key("Escape"); }, ""},
      {"no such file", [](Session& s) { s.enter("n").enter("missing.qvd"); }, "No such drawing file: missing.qvd"},
      {"a file that is no drawing", [](Session& s) { s.enter("n").enter("garbage.qvd"); }, "Not opened: "},
      {"no name", [](Session& s) { s.enter("n").enter(""); }, "No file name: nothing opened"},
      // What the answer kept of the name names another drawing, which is not opened.
      {"a name longer than the answer",
       [](Session& s) {
         const std::string name(300, 'd');
         std::ofstream(name.substr(0, 255)) << "QV drawing 1\nstructure \"S1\"\nmarker 0 2 0 1 1 0 9 9\nend\n";
         s.enter("n").enter(name);
       },
       "Name too long: nothing opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    std::ofstream("garbage.qvd") << "this is not a drawing\n";
    Session s;
    s.choose("Points").coordinate({5, 5}).choose("Return").enter("open");
    c.answers(s);
    s.screenshot("after.png").dump();
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(), {{0, marker({5, 5})}})) << testing::PrintToString(run.drawing());
    const std::string said = prompt_line("after.png");
    EXPECT_EQ(said.find(c.said), 0u) << said;
    EXPECT_EQ(said.substr(said.rfind('\n') + 1), "Select menu item") << said;
  }
}

}  // namespace
