// qv when the machine fails it: an error log it cannot open, screenshots it cannot write, a
// script that ends while a command waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"

namespace {

using qv::Point;

constexpr uint32_t CYAN = 0x00AAAA;  // the drawing area's background

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A directory named "qv.err" cannot be opened as a file, even by root. Each report and the
// dump say so on standard output; the drawing goes on.
TEST(QvMachineFaults, AnErrorLogThatCannotBeOpenedIsSaidAndTheProgramGoesOn) {
  TemporaryDirectory directory;
  std::filesystem::create_directory("qv.err");
  Session s;
  s.choose("ZOOM").at({-10, 5}).at({20, 5});
  s.choose("Points").coordinate({10, 10}).dump().screenshot("drawn.png").choose("Return");
  const Session::Run run = s.choose("Exit").run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(count_of(run.out, "Cannot open Pictor error file qv.err: not a regular file\n"), 2u) << run.out;
  EXPECT_TRUE(std::filesystem::is_directory("qv.err"));
  int x = 0, y = 0;
  s.pixel_of({10, 10}, x, y);
  const Image shot = read_png("drawn.png");
  ASSERT_EQ(shot.width, 640);
  EXPECT_GT(unlike_around(shot, x, y, 6, CYAN), 0);
}

TEST(QvMachineFaults, AScreenshotThatCannotBeWrittenEndsTheRunWithStatus1) {
  struct Case {
    const char* name;
    std::function<void(Session&)> session;
    const char* options;
  } cases[] = {
      {"in the script", [](Session& s) { s.screenshot("/nonexistent/x.png"); }, ""},
      {"at the end of the script", [](Session&) {}, "--screenshot /nonexistent/x.png"},
      {"at Exit", [](Session& s) { s.choose("Return").choose("Exit"); }, "--screenshot /nonexistent/x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    c.session(s.choose("Points").coordinate({1, 1}));
    const Session::Run run = s.run(c.options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write screenshot /nonexistent/x.png"), std::string::npos) << run.err;
  }
}

// The run ends with status 0 and the final screenshot, whatever the program was waiting for.
TEST(QvMachineFaults, AScriptUsedUpInTheMiddleOfACommandEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(Session&)> session;
  } cases[] = {
      {"half a number typed", [](Session& s) { s.choose("Points").choose("Coordinate").type("12"); }},
      {"a zoom waiting for its second corner", [](Session& s) { s.choose("ZOOM").at({1, 1}); }},
      {"a pick asked", [](Session& s) { s.choose("Lines").choose("Parallel"); }},
      {"the About screen", [](Session& s) { s.choose("About QV"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    Session s;
    c.session(s);
    const Session::Run run = s.run("--screenshot end.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Image shot = read_png("end.png");
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
  }
}

}  // namespace
