// Input for the code under test from a script, ending the test when it runs out.
#include "support/scripted_input.hpp"


#include <algorithm>
#include <stdexcept>
#include <vector>

#include "qv/machine.hpp"
#include "platform/script.hpp"
#include "platform/virtual_pc.hpp"

ScriptedInput::ScriptedInput(const std::string& script) {
  std::vector<qv::platform::ScriptCommand> commands;
  qv::platform::ScriptError error;
  // A script that does not parse throws here, before the machine has been given a feed.
  if (!qv::platform::parse_script(script, commands, error))
    throw std::invalid_argument("line " + std::to_string(error.line) + ": " + error.message);
  qv::platform::ScriptFeed::Settings settings;
  settings.name = "test script";
  settings.then = &exhausted_;
  settings.end = [](int status, const std::string& message) { throw InputEnded{status, message}; };
  feed_ = std::make_unique<qv::platform::ScriptFeed>(std::move(commands), std::move(settings));
  // The machine gets a plain pointer; feed_ keeps the ownership.
  qv::platform::machine().set_feed(feed_.get());
}

ScriptedInput::~ScriptedInput() {
  // exhausted_ dies with this object, so the machine must not go on pointing at it. Any other feed
  // in place is left alone here.
  if (qv::platform::machine().feed() == &exhausted_) qv::platform::machine().set_feed(nullptr);
}

void ScriptedInput::Exhausted::polled(qv::platform::Device) {
  // The count covers all devices and is never reset: polls 1 to 1000 pass without giving input,
  // and poll 1001 throws.
  if (++polls_ > 1000) throw InputEnded{0, "the script is used up"};
}

int bells() {
  const std::string& out = qv::platform::standard_output();
  return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}
