// Decoding what the display shows: pixel values of the current mode and their colours.
#include <cstdint>

#include "platform/virtual_pc.hpp"

namespace qv::platform {

namespace {

// Turns the machine's video memory and mode state into colours. screen() gives the layout and
// size, pixel() decodes one dot to a colour number, pixel_rgb() looks that number up in the
// layout's table, and rgb_image() joins the dots into rows. The layout is worked out afresh on
// each call, so nothing here has to be updated when the mode changes.
constexpr uint32_t EGA_PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Background black, then the palette's three colours.
constexpr uint32_t CGA_PALETTES[2][4] = {{0x000000, 0x00AA00, 0xAA0000, 0xAA5500},
                                         {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}};
constexpr uint32_t HERCULES_COLORS[2] = {0x000000, 0xFFFFFF};

constexpr size_t PAGE = 0x8000;

}  // namespace

Screen VirtualPc::screen() const {
  if (!colour_card()) {
    if (!hercules_.graphics()) return {};
    return {Layout::hercules, hercules_.width(), hercules_.height()};
  }
  switch (colour_mode_) {
    case 4:
    case 5: return {Layout::cga, 320, 200};
    case 0x10: return {Layout::planar, 640, 350};
    case 0x12: return {Layout::planar, 640, 480};
    default: return {};
  }
}

int VirtualPc::pixel(int x, int y) const {
  const Screen s = screen();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  switch (s.layout) {
    case Layout::cga: {
      // Odd rows lie 0x2000 bytes after the even ones, and a byte holds four dots with the
      // leftmost in the top bits. Dot (5, 3) is in byte 0x8000 + 0x2000 + 80 + 1, shifted down by
      // 4.
      const uint8_t byte = b_memory_[PAGE + (y % 2) * 0x2000 + (y / 2) * 80 + x / 4];
      return byte >> (2 * (3 - x % 4)) & 3;
    }
    case Layout::planar:
      // Eight dots share an address, the leftmost in bit 7: dot (10, 1) is at offset 81, bit 5.
      return planar_.color_at(static_cast<uint32_t>(y * 80 + x / 8), 7 - x % 8);
    case Layout::hercules: {
      if (!hercules_.screen_on()) return 0;
      const size_t base = hercules_.displayed_page() * PAGE;
      return b_memory_[base + hercules_.offset(x, y)] >> (7 - x % 8) & 1;
    }
    case Layout::text: break;
  }
  return 0;
}

uint32_t VirtualPc::pixel_rgb(int x, int y) const {
  const int value = pixel(x, y);
  switch (screen().layout) {
    case Layout::cga: return CGA_PALETTES[cga_palette_ & 1][value];
    case Layout::planar: return EGA_PALETTE[value & 15];
    case Layout::hercules: return HERCULES_COLORS[value & 1];
    case Layout::text: break;
  }
  return 0;
}

std::vector<uint8_t> VirtualPc::rgb_image() const {
  const Screen s = screen();
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(s.width) * s.height * 3);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const uint32_t c = pixel_rgb(x, y);
      // Red, green, blue from the top row down is the byte order write_png expects.
      rgb.push_back(static_cast<uint8_t>(c >> 16));
      rgb.push_back(static_cast<uint8_t>(c >> 8));
      rgb.push_back(static_cast<uint8_t>(c));
    }
  }
  return rgb;
}

}  // namespace qv::platform
