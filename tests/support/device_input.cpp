// The mouse as the driver's own tests time it.
#include "support/device_input.hpp"

#include <stdexcept>

#include "qv/machine.hpp"
#include "platform/virtual_pc.hpp"

namespace {

// Far more polls than any test's input needs; beyond them the program waits in vain.
constexpr long POLL_LIMIT = 200000;

}  // namespace

DeviceInput::DeviceInput() { qv::platform::machine().set_feed(this); }

// Detaches only itself: a feed set since then stays in place, and the machine is not left pointing
// at a destroyed object.
DeviceInput::~DeviceInput() {
  if (qv::platform::machine().feed() == this) qv::platform::machine().set_feed(nullptr);
}

void DeviceInput::click(int x, int y, int reads_before) { click_and_move(x, y, x, y, reads_before); }

// Only records the plan; polled() carries it out. A further call replaces a click still in
// progress.
void DeviceInput::click_and_move(int x, int y, int to_x, int to_y, int reads_before) {
  x_ = x;
  y_ = y;
  to_x_ = to_x;
  to_y_ = to_y;
  reads_before_ = reads_before;
  button_ = Button::waiting;
}

// Each mouse read advances the click by one step at most. With reads_before at 2, reads one and
// two only count down, the third finds the button down, the fourth the mouse moved and the fifth
// the button up. Polls of other devices count towards the limit but leave the click alone.
void DeviceInput::polled(qv::platform::Device device) {
  if (++polls_ > POLL_LIMIT) throw std::runtime_error("the program waits for input the test did not give");
  pointer_shown_ = qv::platform::mouse_pointer_shown();
  if (device != qv::platform::Device::mouse) return;
  switch (button_) {
    case Button::waiting:
      if (reads_before_-- > 0) break;
      button_ = Button::down;
      qv::platform::set_mouse(x_, y_, 1);
      break;
    case Button::down:
      button_ = Button::moved;
      qv::platform::set_mouse(to_x_, to_y_, 1);
      break;
    case Button::moved:
      button_ = Button::up;
      qv::platform::set_mouse(to_x_, to_y_, 0);
      break;
    case Button::up:
      break;
  }
}
