// The error log: one line per report, a fresh file for the first open of a run.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "kernel/error_log.hpp"
#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "support/log.hpp"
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
  EXPECT_EQ(qv::platform::standard_output(), "Cannot open Pictor error file\n");
  EXPECT_FALSE(current().log.started);

  std::filesystem::remove("qv.err");
  write_old_log();
  report_error("kept", "");
  EXPECT_EQ(log_lines(), (Lines{"kept "}));
}
