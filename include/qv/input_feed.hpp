/// @file
/// A source of input that the machine asks whenever the program polls: the script, the window.
#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

namespace qv::platform {

/// The input devices a program polls.
enum class Device {
  mouse,     ///< A mouse read.
  keyboard,  ///< A key test.
};

/// What feeds the machine input when the program polls it (a script, a window); install one
/// with install_front_end().
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  /// Before a mouse read or a key test answers: the feed may queue keys (push_key()) or move
  /// the mouse (set_mouse()).
  virtual void polled(Device device) = 0;
  /// The program reads the clock, e.g. while it busy-waits.
  virtual void clock_read() {}
  /// The program waits that long on the real clock (a picked element blinks): the feed lets the
  /// time pass without keeping the processor busy. By default it is told of a clock read, then
  /// sleeps.
  virtual void wait(int64_t milliseconds) {
    clock_read();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  /// Whether the feed has nothing more to give (a script that is used up): a program waiting
  /// for input then waits in vain.
  virtual bool exhausted() const { return false; }
};

}  // namespace qv::platform
