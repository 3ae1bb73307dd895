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

// Replaces the machine by a fresh one: its boot text mode (7 on hercules and mono, 2 on
// cga-bw, 1 on none, 3 otherwise), cleared memory, empty keyboard queue, mouse at (0, 0)
// with no button down, no standard output, the virtual clock at 0.
void reset_machine(const MachineOptions& options = {});
const MachineOptions& machine_options();
// "vga", "ega", "cga", "hercules", "mono", "cga-bw", "none".
bool parse_profile(const char* name, Profile& profile);
const char* profile_name(Profile profile);

// The current video mode as the BIOS reports it, and the size in pixels of the screen the
// card shows (0 x 0 in text modes). A Hercules card in graphics reports the mode byte its
// driver wrote.
uint8_t video_mode();
int screen_width();
int screen_height();
// The adapter's value of a pixel in the current mode: 0..15 on EGA/VGA, 0..3 on CGA, 0/1 on
// Hercules; 0 outside the screen.
int pixel_value(int x, int y);
// The current screen as RGB, written as a PNG file at the mode's own pixel size; false when it
// cannot be written and in text modes (no graphics screen to show).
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
