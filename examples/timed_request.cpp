// Waiting with a limit: request_input_for polls or waits a given time and says when nothing
// came; a request that no input can ever answer is refused at once instead of waiting for ever.
#include <chrono>
#include <cstdio>
#include <memory>

#include <qv/input_feed.hpp>
#include <qv/pictor.hpp>
#include <qv/platform.hpp>

using namespace pictor;

namespace {

// A user who presses "y" two seconds after sitting down.
class LateUser final : public qv::platform::InputFeed {
 public:
  void polled(qv::platform::Device) override {
    if (!pressed_ && std::chrono::steady_clock::now() - start_ >= std::chrono::seconds(2)) {
      pressed_ = true;
      qv::platform::push_key('y');
    }
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool pressed_ = false;
};

void show(const char* what, bool answered, const InputResponse& answer) {
  if (answered)
    std::printf("%s: key '%c'\n", what, static_cast<char>(answer.key));
  else if (last_error().message[0] != '\0')
    std::printf("%s: refused: %s\n", what, last_error().message);
  else
    std::printf("%s: nothing came\n", what);
}

}  // namespace

int main() {
  NameSet keys = 0;
  name_set_add(keys, KEY);
  InputResponse answer{};

  // Nothing feeds this machine: no key can ever come.
  open_graphics();
  request_input(keys, 0, "Key?", answer);
  std::printf("request_input with no input: %s\n", last_error().message);
  show("request_input_for with no input", request_input_for(keys, 0, "Key?", answer, 5000), answer);
  close_graphics();

  // A machine with a user at its keyboard; with a user the clock is the real one.
  qv::platform::FrontEndOptions options;
  options.headless = false;
  if (qv::platform::install_front_end(options, std::make_unique<LateUser>(), nullptr) != -1) return 1;
  open_graphics();
  show("a poll", request_input_for(keys, 0, "Key?", answer, 0), answer);
  show("a wait of 1 s", request_input_for(keys, 0, "Key?", answer, 1000), answer);
  show("a wait of 10 s", request_input_for(keys, 0, "Key?", answer, 10000), answer);
  close_graphics();
  return 0;
}
