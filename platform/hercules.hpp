// The Hercules card's registers and how they shape its graphics screen: the configuration
// switch (3BFh), the mode control port (3B8h) and the CRT controller (3B4h/3B5h).
#pragma once
#include <array>
#include <cstdint>

namespace qv::platform {

struct HerculesCard {
  uint8_t config = 0;
  uint8_t mode_control = 0;
  uint8_t crtc_index = 0;
  std::array<uint8_t, 18> crtc{};

  // The card leaves text only when the configuration switch allows graphics, and shows or
  // maps the second page only when the switch enables it.
  bool graphics() const { return (mode_control & 0x02) && (config & 0x01); }
  bool screen_on() const { return mode_control & 0x08; }
  bool page1_mapped() const { return config & 0x02; }
  int displayed_page() const { return (mode_control & 0x80) && page1_mapped() ? 1 : 0; }

  // The graphics screen as the CRT controller scans it: 16 pixels per character clock,
  // scan lines per row from register 9, each scan line of a row in its own 8 KiB bank.
  int width() const { return crtc[1] * 16; }
  int height() const { return (crtc[6] & 0x7F) * scan_lines(); }
  // Byte of pixel (x, y) within its 32 KiB page.
  uint32_t offset(int x, int y) const;

  void write_crtc(uint8_t value) {
    if (crtc_index < crtc.size()) crtc[crtc_index] = value;
  }
  uint8_t read_crtc() const { return crtc_index < crtc.size() ? crtc[crtc_index] : 0xFF; }

 private:
  int scan_lines() const { return (crtc[9] & 0x1F) + 1; }
};

}  // namespace qv::platform
