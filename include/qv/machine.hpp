/// @file
/// Choosing and inspecting the machine Pictor runs on: what an application and a test use.
#pragma once
#include <cstdint>
#include <string>

/// The virtual PC Pictor draws on: its choice, its screen, its input and the front end that
/// runs a program on it in a window or headless.
namespace qv::platform {

/// The machines the virtual PC can be: the display card and its monitor.
enum class Profile {
  vga,       ///< VGA (the default).
  ega,       ///< EGA.
  cga,       ///< CGA on a colour monitor.
  hercules,  ///< Hercules graphics card.
  mono,      ///< Monochrome text adapter: Pictor cannot draw on it.
  cga_bw,    ///< CGA on a black-and-white monitor: Pictor cannot draw on it.
  none,      ///< No display adapter: Pictor cannot draw on it.
};

/// How reset_machine() builds the machine.
struct MachineOptions {
  Profile profile = Profile::vga;  ///< The display card.
  bool mouse = true;               ///< Whether a mouse driver answers its reset.
  bool virtual_clock = true;       ///< Headless: the clock advances a second with every read (a tenth of a second with every read of milliseconds).
};

/// Replaces the machine by a fresh one: its boot text mode (7 on hercules and mono, 2 on
/// cga-bw, 1 on none, 3 otherwise), cleared memory, empty keyboard queue, mouse at (0, 0)
/// with no button down, no standard output, the virtual clock at 0. Until the first call the
/// machine is a default one (VGA with a mouse).
void reset_machine(const MachineOptions& options = {});
/// The options the machine was last reset with.
const MachineOptions& machine_options();
/// Reads a profile name: "vga", "ega", "cga", "hercules", "mono", "cga-bw" or "none"; false
/// (profile unchanged) for any other.
bool parse_profile(const char* name, Profile& profile);
/// The profile's name, as parse_profile() reads it.
const char* profile_name(Profile profile);

/// The current video mode as the BIOS reports it (a Hercules card in graphics reports the mode
/// byte its driver wrote).
uint8_t video_mode();
/// The width in pixels of the screen the card shows (0 in text modes).
int screen_width();
/// The height in pixels of the screen the card shows (0 in text modes).
int screen_height();
/// The adapter's value of a pixel in the current mode: 0..15 on EGA/VGA (the palette entry,
/// not Pictor's colour index: Pictor's red, 2, is held as 4), 0..3 on CGA, 0/1 on Hercules; 0
/// outside the screen. (0, 0) is the top-left pixel. pictor::inquire_pixel_color() gives the
/// colour index Pictor drew there.
int pixel_value(int x, int y);
/// Writes the current screen as RGB to a PNG file at the mode's own pixel size, replacing the
/// file; false when it cannot be written, in text modes, and always in a build without PNG
/// output (QV_WITH_PNG off).
bool save_screenshot(const char* png_path);
/// How a screen is shown: width and height in the ratio 1 : ndc_height, so that a world unit is
/// as long across as up and a circle is round (the default), or stretched over a 4:3 monitor as
/// the period showed it.
enum class Aspect {
  true_proportions,  ///< 1 : ndc_height.
  monitor,           ///< 4 : 3.
};
/// Writes the current screen as the window shows it: max(640, screen width) times `scale`
/// pixels wide, as high as the aspect makes it; false as for save_screenshot().
bool save_screenshot_as_seen(const char* png_path, Aspect aspect = Aspect::true_proportions, int scale = 1);

/// Queues a key as the keyboard delivers it: a code below 256 is a character; 256 and above is
/// an extended key, read as 0 and then the code minus 256. Codes outside 0..511 are ignored.
void push_key(int code);
/// The code the keyboard gives for Ctrl with a letter (either case): 1 for A to 26 for Z, with
/// Shift or without, as a PC gives it; but Ctrl+Shift+Z gives the code of Ctrl+Y, the other
/// common key of redo. -1 for a character that is not a letter.
int control_key(char letter, bool shift = false);
/// The extended code of function key Fn (1 to 12): F1 to F10 are 315 to 324, F11 and F12 are 389
/// and 390, as a PC gives them; -1 for any other n.
int function_key(int n);
/// Puts the mouse at pixel (x, y) with the button bits held (0: none down).
void set_mouse(int x, int y, int buttons);
/// Turns the mouse wheel by `steps` (positive away from the user) at the mouse's position; the
/// program reads the steps with its next wheel read. Nothing without a mouse.
void turn_wheel(int steps);
/// Whether the mouse driver shows its pointer now.
bool mouse_pointer_shown();
/// The machine's clock in milliseconds: real time in a window; headless, the virtual clock,
/// which each read moves on by a tenth of a second and a script's "idle" by what it says.
int64_t clock_milliseconds();

/// Everything written to standard output since the machine was reset (also passed through to
/// the real standard output). The reference stays valid for the life of the program.
const std::string& standard_output();

}  // namespace qv::platform
