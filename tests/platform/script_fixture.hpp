// A script fed to the machine, and polls made the way the display driver makes them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "machine_fixture.hpp"
#include "platform/script.hpp"

namespace qv::platform::test {

// How the script ended the run; thrown out of the poll that ended it.
struct Ended {
  int status;
  std::string message;
};

inline int mouse(int16_t& x, int16_t& y) { return pc().mouse_read(x, y); }
inline int mouse() {
  int16_t x = 0, y = 0;
  return mouse(x, y);
}
inline bool key_test() { return pc().key_waiting(); }
inline int read_key_code() {
  const int code = pc().read_key();
  return code ? code : 256 + pc().read_key();
}

class ScriptRun : public ::testing::Test {
 protected:
  void TearDown() override { feed_.reset(); }

  // Parses and installs the script on a machine already set up by the test.
  void start(const std::string& text, ScriptFeed::Settings settings = {}) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parse_script(text, commands, error)) << error.line << ": " << error.message;
    settings.name = "test.qvs";
    settings.end = [](int status, const std::string& message) { throw Ended{status, message}; };
    feed_ = std::make_unique<ScriptFeed>(std::move(commands), std::move(settings));
    machine().set_feed(feed_.get());
  }

  // Polls until the run ends and says how.
  template <typename Poll>
  static Ended until_end(Poll poll) {
    try {
      for (int i = 0; i < 10000; ++i) poll();
    } catch (const Ended& e) {
      return e;
    }
    return {-1, "the run did not end"};
  }

  std::unique_ptr<ScriptFeed> feed_;
};

}  // namespace qv::platform::test
