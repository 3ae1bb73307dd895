// The virtual PC's BIOS, ports, memory windows, mouse service, keyboard, clock and output.
#include "platform/virtual_pc.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/profiles.hpp"

namespace qv::platform {

namespace {

constexpr uint32_t A_WINDOW = 0xA0000;
constexpr uint32_t B_WINDOW = 0xB0000;
constexpr uint32_t WINDOW_END = 0xC0000;
constexpr size_t PAGE = 0x8000;      // 32 KiB: a Hercules page, the colour text window
constexpr size_t CGA_MEMORY = 0x4000;  // a CGA holds 16 KiB, seen twice in its window
constexpr uint8_t OPEN_BUS = 0xFF;   // what a read finds where nothing answers

// The 6845 programming the BIOS gives a monochrome text screen (80 x 25, 14 scan lines).
constexpr uint8_t MONO_TEXT_CRTC[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                        0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

bool text_colour_mode(uint8_t mode) { return mode <= 3; }
bool cga_graphics_mode(uint8_t mode) { return mode == 4 || mode == 5; }

}  // namespace

void VirtualPc::reset(const MachineOptions& options) {
  const ProfileInfo& info = profile_info(options.profile);
  options_ = options;
  card_ = info.card;
  bios_.fill(0);
  const uint16_t equipment = static_cast<uint16_t>(0x0001 | info.video_field << 4);
  bios_[BIOS_EQUIPMENT] = equipment & 0xFF;
  bios_[BIOS_EQUIPMENT + 1] = equipment >> 8;
  bios_[BIOS_EGA_INFO] = info.ega_info;
  b_memory_.assign(WINDOW_END - B_WINDOW, 0);
  planar_.reset_registers();
  planar_.clear_planes();
  hercules_ = HerculesCard{};
  cga_palette_ = 0;
  status_reads_ = 0;
  mouse_x_ = mouse_y_ = mouse_buttons_ = wheel_steps_ = 0;
  pointer_counter_ = -1;
  keys_.clear();
  pending_extended_ = -1;
  virtual_seconds_ = 0;
  virtual_milliseconds_ = 0;
  stdout_copy_.clear();
  set_video_mode(info.boot_mode);
}

// ---- Video BIOS

void VirtualPc::set_video_mode(uint8_t mode) {
  if (!colour_card()) {
    // A monochrome card has one BIOS mode, whatever is asked for.
    set_mono_text_mode();
  } else {
    // EGA and VGA keep the memory when bit 7 of the mode number is set.
    const bool keep = planar_card() && (mode & 0x80);
    if (!set_colour_mode(planar_card() ? mode & 0x7F : mode, !keep)) return;
  }
  ++generation_;
}

void VirtualPc::set_mono_text_mode() {
  hercules_.mode_control = 0x29;  // text, screen on, blink, page 0
  std::copy(std::begin(MONO_TEXT_CRTC), std::end(MONO_TEXT_CRTC), hercules_.crtc.begin());
  fill_text(0, PAGE);
  bios_[BIOS_VIDEO_MODE] = 7;
  bios_[BIOS_COLUMNS] = 80;
}

bool VirtualPc::set_colour_mode(uint8_t mode, bool clear) {
  const bool known = text_colour_mode(mode) || cga_graphics_mode(mode) ||
                     (mode == 0x10 && planar_card()) ||
                     ((mode == 0x12 || mode == 7) && card_ == Card::vga);
  if (!known) return false;  // the BIOS leaves the screen as it was
  colour_mode_ = mode;
  bios_[BIOS_VIDEO_MODE] = mode;
  bios_[BIOS_COLUMNS] = mode <= 1 ? 40 : 80;
  // The BIOS programs the colour select register for palette 1.
  cga_palette_ = 1;
  if (planar_card()) planar_.reset_registers();
  if (!clear) return true;
  const size_t colour_window = card_ == Card::cga ? CGA_MEMORY : PAGE;
  if (text_colour_mode(mode)) fill_text(PAGE, colour_window);
  if (mode == 7) fill_text(0, PAGE);
  if (cga_graphics_mode(mode)) std::fill_n(b_memory_.begin() + PAGE, CGA_MEMORY, 0);
  if (mode == 0x10 || mode == 0x12) planar_.clear_planes();
  return true;
}

void VirtualPc::fill_text(size_t begin, size_t size) {
  for (size_t i = begin; i < begin + size; i += 2) {
    b_memory_[i] = ' ';
    b_memory_[i + 1] = 0x07;
  }
}

void VirtualPc::select_cga_palette(uint8_t palette) {
  if (!colour_card()) return;
  cga_palette_ = palette & 1;
  ++generation_;
}

bool VirtualPc::vga_state_query(uint8_t buffer[64]) {
  // Other cards do not know the service and leave the registers and the buffer alone.
  if (card_ != Card::vga) return false;
  std::fill_n(buffer, 64, 0);
  buffer[0x04] = bios_[BIOS_VIDEO_MODE];
  buffer[0x05] = bios_[BIOS_COLUMNS];
  buffer[0x22] = 25;    // character rows
  buffer[0x23] = 16;    // character height
  buffer[0x25] = 0x08;  // active display: VGA with a colour monitor
  buffer[0x27] = 16;    // colours
  return true;
}

uint16_t VirtualPc::equipment_word() {
  return static_cast<uint16_t>(bios_[BIOS_EQUIPMENT] | bios_[BIOS_EQUIPMENT + 1] << 8);
}

uint8_t VirtualPc::read_bios_byte(uint16_t offset) { return offset < bios_.size() ? bios_[offset] : 0; }

void VirtualPc::write_bios_byte(uint16_t offset, uint8_t value) {
  if (offset < bios_.size()) bios_[offset] = value;
}

// ---- Ports

uint8_t VirtualPc::port_in(uint16_t port) {
  if (!colour_card()) {
    if (port == 0x3BA) return status_port();
    if (port == 0x3B4) return hercules_.crtc_index;
    if (port == 0x3B5) return hercules_.read_crtc();
    return OPEN_BUS;  // the mode control and configuration ports are write-only
  }
  // The EGA's registers are write-only; the VGA reads them back.
  if (card_ != Card::vga) return OPEN_BUS;
  switch (port) {
    case 0x3CE: return planar_.gc_index();
    case 0x3CF: return planar_.read_gc();
    case 0x3C4: return planar_.sequencer_index();
    case 0x3C5: return planar_.read_sequencer();
    default: return OPEN_BUS;
  }
}

void VirtualPc::port_out(uint16_t port, uint8_t value) {
  if (!colour_card()) {
    switch (port) {
      case 0x3B4: hercules_.crtc_index = value; return;
      case 0x3B5: hercules_.write_crtc(value); break;
      case 0x3B8: hercules_.mode_control = value; break;
      case 0x3BF:
        if (card_ != Card::hercules) return;
        hercules_.config = value;
        break;
      default: return;
    }
    ++generation_;
    return;
  }
  if (!planar_card()) return;
  switch (port) {
    case 0x3CE: planar_.select_gc(value); break;
    case 0x3CF: planar_.write_gc(value); break;
    case 0x3C4: planar_.select_sequencer(value); break;
    case 0x3C5: planar_.write_sequencer(value); break;
    default: break;
  }
}

uint8_t VirtualPc::status_port() {
  // Horizontal retrace and video dots flicker on both cards; only the Hercules card drives
  // bit 7, with its vertical sync.
  const uint32_t n = status_reads_++;
  uint8_t value = static_cast<uint8_t>((n & 1) | (n >> 1 & 1) << 3);
  if (card_ == Card::hercules) value |= static_cast<uint8_t>((n >> 3 & 1) << 7);
  return value;
}

// ---- Video memory

uint8_t* VirtualPc::b_window(uint32_t address) {
  return const_cast<uint8_t*>(static_cast<const VirtualPc*>(this)->b_window(address));
}

const uint8_t* VirtualPc::b_window(uint32_t address) const {
  if (address < B_WINDOW || address >= WINDOW_END) return nullptr;
  const size_t index = address - B_WINDOW;
  switch (card_) {
    case Card::mda: return index < PAGE ? &b_memory_[index] : nullptr;
    case Card::hercules:
      return index < PAGE || hercules_.page1_mapped() ? &b_memory_[index] : nullptr;
    case Card::cga: return index >= PAGE ? &b_memory_[PAGE + (index & (CGA_MEMORY - 1))] : nullptr;
    default: return &b_memory_[index];
  }
}

uint8_t VirtualPc::read_video(uint16_t segment, uint16_t offset) {
  const uint32_t address = uint32_t{segment} * 16 + offset;
  if (address >= A_WINDOW && address < B_WINDOW) {
    return planar_card() ? planar_.read(static_cast<uint16_t>(address - A_WINDOW)) : OPEN_BUS;
  }
  const uint8_t* byte = b_window(address);
  return byte ? *byte : OPEN_BUS;
}

void VirtualPc::write_video(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t address = uint32_t{segment} * 16 + offset;
  if (address >= A_WINDOW && address < B_WINDOW) {
    if (!planar_card()) return;
    planar_.write(static_cast<uint16_t>(address - A_WINDOW), value);
  } else if (uint8_t* byte = b_window(address)) {
    *byte = value;
  } else {
    return;
  }
  ++generation_;
}

// The driver's masked writes straight into the planes; the registers end as the port
// sequence leaves them. Other cards have neither the controller nor memory at A000h.
void VirtualPc::write_planar_masked(uint16_t offset, uint8_t mask) {
  if (!planar_card()) return;
  planar_.write_masked(offset, mask);
  ++generation_;
}

void VirtualPc::write_planar_bytes(const uint16_t* offsets, const uint8_t* masks, int count) {
  if (!planar_card() || count <= 0) return;
  planar_.write_bytes(offsets, masks, count);
  ++generation_;
}

void VirtualPc::write_planar_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) {
  if (!planar_card() || bytes <= 0) return;
  planar_.write_row(offset, bytes, first_mask, last_mask);
  ++generation_;
}

// ---- Mouse service

int16_t VirtualPc::mouse_reset() {
  if (!mouse_installed()) return 0;
  pointer_counter_ = -1;
  const Screen s = screen();
  mouse_x_ = s.width ? s.width / 2 : 320;
  mouse_y_ = s.height ? s.height / 2 : 100;
  return -1;
}

void VirtualPc::mouse_show() {
  if (mouse_installed() && pointer_counter_ < 0) ++pointer_counter_;
}

void VirtualPc::mouse_hide() {
  if (mouse_installed()) --pointer_counter_;
}

int16_t VirtualPc::mouse_read(int16_t& x, int16_t& y) {
  if (!mouse_installed()) return 0;
  if (feed_) feed_->polled(Device::mouse);
  // The service keeps its pointer on the screen.
  const Screen s = screen();
  x = static_cast<int16_t>(s.width ? std::clamp(mouse_x_, 0, s.width - 1) : mouse_x_);
  y = static_cast<int16_t>(s.height ? std::clamp(mouse_y_, 0, s.height - 1) : mouse_y_);
  return static_cast<int16_t>(mouse_buttons_);
}

// Read with the position, so the program's wheel read comes after the mouse read that polled.
int16_t VirtualPc::mouse_wheel() {
  if (!mouse_installed()) return 0;
  const int steps = std::clamp(wheel_steps_, -32767, 32767);
  wheel_steps_ = 0;
  return static_cast<int16_t>(steps);
}

void VirtualPc::turn_wheel(int steps) {
  if (mouse_installed()) wheel_steps_ = std::clamp(wheel_steps_ + std::clamp(steps, -32767, 32767), -32767, 32767);
}

void VirtualPc::set_mouse(int x, int y, int buttons) {
  mouse_x_ = x;
  mouse_y_ = y;
  mouse_buttons_ = buttons;
}

// ---- Keyboard, clock, standard output

void VirtualPc::push_key(int code) {
  if (code >= 0 && code < 512) keys_.push_back(code);
}

bool VirtualPc::key_waiting() {
  if (feed_) feed_->polled(Device::keyboard);
  return keys_queued();
}

// The console read waits for a key; with nothing to wait on it gives 0.
uint8_t VirtualPc::read_key() {
  if (!keys_queued() && feed_) feed_->polled(Device::keyboard);
  if (pending_extended_ >= 0) {
    const int code = pending_extended_;
    pending_extended_ = -1;
    return static_cast<uint8_t>(code);
  }
  if (keys_.empty()) return 0;
  const int code = keys_.front();
  keys_.pop_front();
  if (code < 256) return static_cast<uint8_t>(code);
  pending_extended_ = code - 256;
  return 0;
}

int64_t VirtualPc::clock_seconds() {
  if (feed_) feed_->clock_read();
  if (options_.virtual_clock) return virtual_seconds_++;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The virtual clock: a tenth of a second with every read.
int64_t VirtualPc::clock_milliseconds() {
  if (feed_) feed_->clock_read();
  if (options_.virtual_clock) return virtual_milliseconds_ += 100;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A virtual clock is moved on; a real one is waited on by the feed (a window keeps its screen
// shown meanwhile), or else by a sleep.
void VirtualPc::wait_milliseconds(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  if (options_.virtual_clock) {
    virtual_milliseconds_ += milliseconds;
  } else if (feed_) {
    feed_->wait(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

void VirtualPc::write_stdout(const char* text) {
  if (!text) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
  stdout_copy_ += text;
}

}  // namespace qv::platform
