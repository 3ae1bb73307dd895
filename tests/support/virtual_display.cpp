/*
 * Reruns the current GoogleTest test in a second process of the same executable under xvfb-run.
 * There DISPLAY is set, so run_under_xvfb gives false and the test's body runs, while the first
 * process only turns the exit status into its own result.
 */
#include "support/virtual_display.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

bool virtual_display_tools() {
  return std::system("command -v xvfb-run >/dev/null && command -v xauth >/dev/null && "
                     "command -v xdotool >/dev/null && command -v xwd >/dev/null") == 0;
}

bool run_under_xvfb() {
  if (std::getenv("DISPLAY")) return false;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  if (!virtual_display_tools()) {
    ADD_FAILURE() << VIRTUAL_DISPLAY_TOOLS;
    return true;
  }
  // The process id is spelled out because /proc/self would name whichever process opens the path,
  // not this test program.
  const std::string command = std::string("SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1024x768x24' /proc/") +
                              std::to_string(getpid()) + "/exe --gtest_filter=" +
                              test->test_suite_name() + "." + test->name();
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return true;
}
