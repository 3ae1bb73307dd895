// The virtual PC: one machine answering the BIOS, port, video-memory, mouse, keyboard,
// clock and standard-output operations the display driver uses.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "driver/platform.hpp"
#include "platform/hercules.hpp"
#include "qv/input_feed.hpp"
#include "platform/planar.hpp"
#include "qv/machine.hpp"

namespace qv::platform {

// The display hardware a profile plugs in.
enum class Card { vga, ega, cga, hercules, mda };

// How the displayed screen is laid out in memory.
enum class Layout { text, cga, planar, hercules };

struct Screen {
  Layout layout = Layout::text;
  int width = 0;
  int height = 0;
};

class VirtualPc : public pictor::Platform {
 public:
  VirtualPc() { reset(MachineOptions{}); }
  void reset(const MachineOptions& options);
  const MachineOptions& options() const { return options_; }

  void set_video_mode(uint8_t mode) override;
  uint8_t get_video_mode() override { return bios_[BIOS_VIDEO_MODE]; }
  void select_cga_palette(uint8_t palette) override;
  bool vga_state_query(uint8_t buffer[64]) override;
  uint16_t equipment_word() override;
  uint8_t read_bios_byte(uint16_t offset) override;
  void write_bios_byte(uint16_t offset, uint8_t value) override;

  uint8_t port_in(uint16_t port) override;
  void port_out(uint16_t port, uint8_t value) override;

  uint8_t read_video(uint16_t segment, uint16_t offset) override;
  void write_video(uint16_t segment, uint16_t offset, uint8_t value) override;
  void write_planar_masked(uint16_t offset, uint8_t mask) override;
  void write_planar_bytes(const uint16_t* offsets, const uint8_t* masks, int count) override;
  void write_planar_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) override;

  int16_t mouse_reset() override;
  void mouse_show() override;
  void mouse_hide() override;
  int16_t mouse_read(int16_t& x, int16_t& y) override;
  int16_t mouse_wheel() override;

  bool key_waiting() override;
  uint8_t read_key() override;
  bool input_may_come() override { return feed_ && !feed_->exhausted(); }

  int64_t clock_seconds() override;
  int64_t clock_milliseconds() override;
  void wait_milliseconds(int64_t milliseconds) override;
  void write_stdout(const char* text) override;

  // What the outside world does to the machine. The feed (not owned) is asked for input at
  // every mouse read, key test and clock read.
  void set_feed(InputFeed* feed) { feed_ = feed; }
  InputFeed* feed() const { return feed_; }
  bool keys_queued() const { return pending_extended_ >= 0 || !keys_.empty(); }
  void push_key(int code);  // codes outside 0..511 are not keys
  void set_mouse(int x, int y, int buttons);
  void turn_wheel(int steps);
  bool mouse_pointer_shown() const { return mouse_installed() && pointer_counter_ == 0; }
  const std::string& standard_output() const { return stdout_copy_; }

  // The displayed screen, decoded.
  Screen screen() const;
  int pixel(int x, int y) const;        // the adapter's value; 0 outside the screen
  uint32_t pixel_rgb(int x, int y) const;  // 0xRRGGBB
  std::vector<uint8_t> rgb_image() const;  // rows of R, G, B bytes, top row first
  // Grows with every change to what the screen shows.
  uint64_t screen_generation() const { return generation_; }

 private:
  static constexpr uint16_t BIOS_EQUIPMENT = 0x10;
  static constexpr uint16_t BIOS_VIDEO_MODE = 0x49;
  static constexpr uint16_t BIOS_COLUMNS = 0x4A;
  static constexpr uint16_t BIOS_EGA_INFO = 0x87;

  bool mouse_installed() const { return options_.mouse; }
  bool colour_card() const { return card_ != Card::hercules && card_ != Card::mda; }
  bool planar_card() const { return card_ == Card::vga || card_ == Card::ega; }
  void set_mono_text_mode();
  bool set_colour_mode(uint8_t mode, bool clear);
  void fill_text(size_t begin, size_t size);
  uint8_t status_port();
  // The byte of the B000h..BFFFh window that an address reaches, or nullptr.
  uint8_t* b_window(uint32_t address);
  const uint8_t* b_window(uint32_t address) const;

  MachineOptions options_;
  Card card_ = Card::vga;
  std::array<uint8_t, 256> bios_{};
  uint8_t colour_mode_ = 3;  // the mode the colour card displays
  uint8_t cga_palette_ = 0;
  std::vector<uint8_t> b_memory_;  // B0000h..BFFFFh
  PlanarMemory planar_;
  HerculesCard hercules_;
  uint32_t status_reads_ = 0;

  int mouse_x_ = 0;
  int mouse_y_ = 0;
  int mouse_buttons_ = 0;
  int wheel_steps_ = 0;  // turned and not yet read
  int pointer_counter_ = -1;

  std::deque<int> keys_;
  int pending_extended_ = -1;

  int64_t virtual_seconds_ = 0;
  int64_t virtual_milliseconds_ = 0;
  std::string stdout_copy_;
  uint64_t generation_ = 0;
  InputFeed* feed_ = nullptr;
};

// The machine of the calling thread: the one it selected, or else the process's own. It is
// what pictor::platform() answers.
VirtualPc& machine();
// Makes pc the calling thread's machine (nullptr: the process's own again).
void select_machine(VirtualPc* pc);

}  // namespace qv::platform
