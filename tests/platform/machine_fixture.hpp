// A fresh virtual PC per test, reached through the seam the driver uses.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "driver/platform.hpp"
#include "qv/machine.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform::test {

inline pictor::Platform& pc() { return pictor::platform(); }
inline uint32_t machine_rgb(int x, int y) { return machine().pixel_rgb(x, y); }

inline void boot(Profile profile, bool mouse = true) {
  MachineOptions options;
  options.profile = profile;
  options.mouse = mouse;
  reset_machine(options);
}

// Graphics controller register write through its index and data ports.
inline void gc(uint8_t index, uint8_t value) {
  pc().port_out(0x3CE, index);
  pc().port_out(0x3CF, value);
}

// The pixels under mask (every pixel by default) of an EGA/VGA byte in one colour, through
// set/reset as the driver draws.
inline void fill_planar_byte(uint16_t offset, uint8_t color, uint8_t mask = 0xFF) {
  gc(0, color);
  gc(1, 0x0F);
  gc(8, mask);
  pc().read_video(0xA000, offset);
  pc().write_video(0xA000, offset, 0);
}

// The writes that switch a Hercules card into graphics with both pages blank (page 0 shown).
inline void hercules_graphics_on() {
  static constexpr uint8_t crtc[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                       0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  pc().port_out(0x3BF, 3);
  pc().port_out(0x3B8, 2);
  for (uint8_t r = 0; r < 12; ++r) {
    pc().port_out(0x3B4, r);
    pc().port_out(0x3B5, crtc[r]);
  }
  for (uint32_t i = 0; i < 0x8000; ++i) {
    pc().write_video(0xB000, static_cast<uint16_t>(i), 0);
    pc().write_video(0xB800, static_cast<uint16_t>(i), 0);
  }
  pc().port_out(0x3B8, 0x0A);
}

inline uint32_t hercules_byte(int x, int y) {
  return static_cast<uint32_t>((y % 4) * 8192 + (y / 4) * 90 + x / 8);
}

}  // namespace qv::platform::test
