// The transcript: what the message line says, each text a line of standard output headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

// Refusals (after the bell's character), answers and help's list, in the order they appear.
TEST(QvTranscript, AHeadlessRunWritesEachMessageAsALineOfStandardOutput) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Element").enter("abc").enter("0,0").choose("Return");
  s.enter("xyzzy").enter("help").key("Ctrl+S").choose("Delete").at({0, 0}).key("Escape");
  s.key("Ctrl+Z").key("Ctrl+Z").key("Ctrl+Z");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines out = lines_of(run.out);
  ASSERT_EQ(out.size(), 5u) << run.out;
  EXPECT_EQ(out[0], "\aPick expected: click an element, or type a point");
  EXPECT_EQ(out[1], "\aUnknown command: xyzzy (help lists them)");
  EXPECT_EQ(out[2].rfind("Commands: help history snap grid gridsnap ortho about points", 0), 0u) << out[2];
  EXPECT_EQ(out[3], "Saved session.qvd");
  EXPECT_EQ(out[4], "\aNothing to undo");
}

// What opening a DXF said, as the first prompt shows it.
TEST(QvTranscript, TheDxfReadIsTheFirstLine) {
  TemporaryDirectory directory;
  std::ofstream("plan.dxf", std::ios::binary) << file_text(DXF_FIXTURES "/r2000.dxf");
  std::ofstream("s.qvs") << "key Ctrl+Z\n";
  const Session::Run run = run_qv("--headless --script s.qvs plan.dxf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines_of(run.out),
            (Lines{"DXF read, 2 left out (qv.err); Exit saves it as plan.qvd", "\aNothing to undo"}));
}

// Standard output into a pipe whose reader has gone: the run goes on and keeps the drawing.
TEST(QvTranscript, AReaderThatGoesAwayLeavesTheRunToKeepTheDrawing) {
  TemporaryDirectory directory;
  std::ofstream("s.qvs") << "type xyzzy\nkey Enter\ntype points\nkey Enter\nclick-on Coordinate\n"
                            "type 1,1\nkey Enter\nclick-on Return\ntype xyzzy\nkey Enter\n";
  const std::string command =
      std::string("{ ") + QV_PROGRAM + " --headless --script s.qvs d.qvd 2>err.txt; echo $? >status.txt; } | true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(file_text("status.txt"), "0\n") << file_text("err.txt");
  EXPECT_EQ(elements_in("d.qvd"), Lines{"marker 0 2 0 1 1 0 1 1"});
}

}  // namespace
