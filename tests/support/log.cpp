// A fresh temporary working directory per test, and the lines of "qv.err" read back from it.
#include "support/log.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

Lines log_lines() {
  Lines lines;
  std::ifstream file("qv.err");
  // A last line without a newline still counts.
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::string log_text() {
  std::ifstream file("qv.err", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
  // mkdtemp writes the chosen name over the X's, so it needs a string of its own to change.
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  std::filesystem::current_path(path_);
  // Copied, since the setenv below may invalidate the pointer; left empty when the variable was
  // not set.
  if (const char* state = std::getenv("XDG_STATE_HOME")) previous_state_ = state;
  setenv("XDG_STATE_HOME", (path_ / "state").c_str(), 1);
}

// Leaves the directory before removing it, and ignores errors because a destructor must not throw.
TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // An unset variable is unset again, not left empty.
  if (previous_state_) setenv("XDG_STATE_HOME", previous_state_->c_str(), 1);
  else unsetenv("XDG_STATE_HOME");
  std::filesystem::remove_all(path_, ignored);
}
