// The virtual PCs (the process's own and those a thread selects) and the functions through which applications and tests reach it.
#include "qv/machine.hpp"

#include "platform/png_file.hpp"
#include "platform/shown_screen.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform {

namespace {
// Keeps one selected machine for each thread and forwards the free functions to it. A thread that
// has selected nothing gets the process's own machine, which is built on first use, so threads
// share that one until they select another. Screenshots take the screen's size and its RGB image
// from the same machine and pass them to the PNG writer.
thread_local constinit VirtualPc* selected_machine = nullptr;

VirtualPc& process_machine() {
  static VirtualPc pc;
  return pc;
}
}  // namespace

VirtualPc& machine() {
  // The thread keeps the machine it found, so that later calls take the short path.
  if (!selected_machine) selected_machine = &process_machine();
  return *selected_machine;
}

// Null returns the thread to the process's machine. Only the pointer is kept, so the selected
// machine must outlive its use by this thread.
void select_machine(VirtualPc* pc) { selected_machine = pc ? pc : &process_machine(); }

void reset_machine(const MachineOptions& options) { machine().reset(options); }
const MachineOptions& machine_options() { return machine().options(); }

uint8_t video_mode() { return machine().get_video_mode(); }
int screen_width() { return machine().screen().width; }
int screen_height() { return machine().screen().height; }
int pixel_value(int x, int y) { return machine().pixel(x, y); }

bool save_screenshot(const char* png_path) {
  const Screen s = machine().screen();
  return write_png(png_path, s.width, s.height, machine().rgb_image());
}

bool save_screenshot_as_seen(const char* png_path, Aspect aspect, int scale) {
  const Screen s = machine().screen();
  // Text modes have a width of 0 and so nothing to scale.
  if (s.width <= 0 || scale < 1) return false;
  const ShownSize shown = shown_size(s, aspect, scale);
  return write_png(png_path, shown.width, shown.height, shown_image(s, machine().rgb_image(), shown));
}

void push_key(int code) { machine().push_key(code); }

int control_key(char letter, bool shift) {
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (upper < 'A' || upper > 'Z') return -1;
  if (shift && upper == 'Z') return 'Y' - 'A' + 1;
  return upper - 'A' + 1;
}
int function_key(int n) {
  // F11 and F12 came later than the first ten and took scan codes after the keypad's.
  if (n >= 1 && n <= 10) return 256 + 58 + n;
  if (n == 11 || n == 12) return 256 + 133 + n - 11;
  return -1;
}
void set_mouse(int x, int y, int buttons) { machine().set_mouse(x, y, buttons); }
void turn_wheel(int steps) { machine().turn_wheel(steps); }
bool mouse_pointer_shown() { return machine().mouse_pointer_shown(); }
int64_t clock_milliseconds() { return machine().clock_milliseconds(); }
const std::string& standard_output() { return machine().standard_output(); }

}  // namespace qv::platform

namespace pictor {

Platform& platform() { return qv::platform::machine(); }

}  // namespace pictor
