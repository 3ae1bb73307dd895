// A fresh temporary working directory per test, and the lines of "qv.err" read back from it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// The lines of "qv.err" in the current directory, without their newlines; none when the file
// does not exist.
Lines log_lines();
// The whole text of "qv.err", byte for byte; empty when the file does not exist.
std::string log_text();

// Makes a new empty directory the working directory; the old one comes back at the end. The
// user's state folder ($XDG_STATE_HOME, where qv keeps untitled drawings' recovery files) is
// "state" in it meanwhile, so that no test meets or leaves one of another.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  std::optional<std::string> previous_state_;
};

// A test that runs in its own temporary directory.
class InFreshDirectory : public ::testing::Test {
 private:
  TemporaryDirectory directory_;
};
