// The error log: one line per report, a fresh file for the first open of a run.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "kernel/error_log.hpp"
#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "support/log.hpp"
#include "support/text_file.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

// Each case starts as a new program run would: nothing logged yet.
class ErrorLog : public InFreshDirectory {
 protected:
  void SetUp() override {
    qv::platform::reset_machine();
    current().log.started = false;
  }
};

void write_old_log() { std::ofstream("qv.err") << "left by an earlier run\n"; }

}  // namespace

TEST_F(ErrorLog, WritesTheMessageABlankAndTheDetail) {
  report_error("Structure in CLOSE STRUCTURE does not exist", "S1");
  report_error("STRUCTURE PICKABILITY must be ON or OFF", "");
  EXPECT_EQ(log_lines(),
            (Lines{"Structure in CLOSE STRUCTURE does not exist S1", "STRUCTURE PICKABILITY must be ON or OFF "}));
}

TEST_F(ErrorLog, TheFirstReportOfARunReplacesAnOldLog) {
  write_old_log();
  report_error("first", "");
  report_error("second", "x");
  EXPECT_EQ(log_lines(), (Lines{"first ", "second x"}));
}

TEST_F(ErrorLog, AnOpenThatFailsSaysSoAndLeavesTheNextOpenToTruncate) {
  std::filesystem::create_directory("qv.err");
  report_error("lost", "");
  EXPECT_EQ(qv::platform::standard_output(), "Cannot open Pictor error file qv.err: not a regular file\n");
  EXPECT_FALSE(current().log.started);

  std::filesystem::remove("qv.err");
  write_old_log();
  report_error("kept", "");
  EXPECT_EQ(log_lines(), (Lines{"kept "}));
}

namespace {

// A log that is a link, a pipe or a folder is left alone, at once, and the refusal says which.
TEST_F(ErrorLog, ALogThatIsNoRegularFileIsRefusedWithItsPathAndReasonWithoutWaiting) {
  const struct {
    const char* made;
    const char* said;
  } cases[] = {
      {"link", "Cannot open Pictor error file qv.err: it is a symbolic link\n"},
      {"dangling link", "Cannot open Pictor error file qv.err: it is a symbolic link\n"},
      {"pipe", "Cannot open Pictor error file qv.err: not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    qv::platform::reset_machine();
    std::filesystem::remove("qv.err");
    std::ofstream("target") << "kept\n";
    const std::string made = c.made;
    if (made == "link") std::filesystem::create_symlink("target", "qv.err");
    if (made == "dangling link") std::filesystem::create_symlink("missing", "qv.err");
    if (made == "pipe") {
      ASSERT_EQ(mkfifo("qv.err", 0600), 0);
    }
    report_error("lost", "");
    EXPECT_EQ(qv::platform::standard_output(), c.said);
    EXPECT_EQ(file_text("target"), "kept\n");
    EXPECT_FALSE(std::filesystem::exists("missing"));
  }
}

}  // namespace
