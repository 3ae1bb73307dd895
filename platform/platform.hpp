// Choosing and inspecting the machine Pictor runs on: what an application and a test use.
#pragma once
#include <cstdint>
#include <string>

namespace qv::platform {

enum class Profile { vga, ega, cga, hercules, mono, cga_bw, none };

struct MachineOptions {
  Profile profile = Profile::vga;
  bool mouse = true;          // whether a mouse driver answers its reset
  bool virtual_clock = true;  // headless: the clock advances with every read
};

// Replaces the machine by a fresh one: text mode (3, or 7 on monochrome profiles), cleared
// memory, empty keyboard queue, mouse at (0, 0) with no button down, no standard output.
void reset_machine(const MachineOptions& options = {});
const MachineOptions& machine_options();
// "vga", "ega", "cga", "hercules", "mono", "cga-bw", "none".
bool parse_profile(const char* name, Profile& profile);

// The current video mode and its size in pixels (0 x 0 in text modes).
uint8_t video_mode();
int screen_width();
int screen_height();
// The adapter's value of a pixel in the current mode: 0..15 on EGA/VGA, 0..3 on CGA, 0/1 on
// Hercules; 0 outside the screen.
int pixel_value(int x, int y);
// The current screen as RGB, written as a PNG file; false when it cannot be written.
bool save_screenshot(const char* png_path);

// Input as the keyboard and the mouse deliver it. A key code below 256 is a character; 256
// and above is an extended key (read as 0, then the code minus 256).
void push_key(int code);
void set_mouse(int x, int y, int buttons);
bool mouse_pointer_shown();

// Everything written to standard output since the machine was reset (also passed through to
// the real standard output).
const std::string& standard_output();

}  // namespace qv::platform
