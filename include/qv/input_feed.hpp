// A source of input that the machine asks whenever the program polls: the script, the window.
#pragma once

namespace qv::platform {

enum class Device { mouse, keyboard };

class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Before a mouse read or a key test answers: the feed may queue keys or move the mouse.
  virtual void polled(Device device) = 0;
  // The program reads the clock, e.g. while it busy-waits.
  virtual void clock_read() {}
};

}  // namespace qv::platform
