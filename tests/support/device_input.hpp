// The mouse as the driver's own tests time it: when a button goes down, where it comes up,
// and a stop instead of a hang when the program waits for input the test never gave. Keys go
// in with qv::platform::push_key; tests of whole requests use ScriptedInput instead.
#pragma once
#include "qv/input_feed.hpp"

class DeviceInput final : public qv::platform::InputFeed {
 public:
  DeviceInput();  // becomes the feed of the machine in use: make it after the machine is reset
  ~DeviceInput() override;
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // A button goes down at pixel (x, y) for the mouse read after `reads_before` others; it
  // stays down for one more read, at which the mouse has moved to (to_x, to_y), and is up
  // at the read after that.
  void click(int x, int y, int reads_before = 0);
  void click_and_move(int x, int y, int to_x, int to_y, int reads_before = 0);

  // Whether the mouse service's pointer was shown when the program last polled.
  bool pointer_shown_at_last_poll() const { return pointer_shown_; }

  void polled(qv::platform::Device device) override;

 private:
  enum class Button { up, waiting, down, moved };
  Button button_ = Button::up;
  int reads_before_ = 0;
  int x_ = 0, y_ = 0, to_x_ = 0, to_y_ = 0;
  long polls_ = 0;
  bool pointer_shown_ = false;
};
