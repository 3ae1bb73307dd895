// A script read from a pipe as qv runs: what comes before a bad line is done, and the bad line
// ends the run when it is reached, since a pipe is not read ahead.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

int qv_reading_a_pipe(const std::string& script) {
  const std::string command = "printf '" + script + "' | " + QV_PROGRAM +
                              " --headless --script /dev/stdin d.qvd >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(QvPipedScript, RunsAsItIsReadAndStopsAtABadLineWhenItComes) {
  TemporaryDirectory directory;
  const std::string points = "click-on Points\\nclick-on Coordinate\\ntype 1,2\\nkey Enter\\n";
  ASSERT_EQ(qv_reading_a_pipe(points + "click-on Return\\nclick-on Exit\\n"), 0) << file_text("err.txt");
  EXPECT_NE(file_text("d.qvd").find("marker 0"), std::string::npos);

  ASSERT_EQ(qv_reading_a_pipe(points + "wait 3\\n"), 2);
  EXPECT_EQ(file_text("err.txt"), "/dev/stdin:5: unknown command \"wait\"\n");
}

}  // namespace
