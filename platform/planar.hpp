// The four 64 KiB planes of an EGA or VGA at A000h, written through the graphics
// controller and the sequencer's map mask as the card does it. The four bytes of one offset
// are kept together in one word (plane p in bits 8p..8p+7), so a read or a write handles the
// four planes at once.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace qv::platform {

class PlanarMemory {
  enum Gc { SET_RESET = 0, ENABLE_SET_RESET = 1, COLOR_COMPARE = 2, ROTATE_FUNCTION = 3,
            READ_MAP = 4, MODE = 5, MISC = 6, COLOR_DONT_CARE = 7, BIT_MASK = 8, GC_REGISTERS = 9 };

 public:
  PlanarMemory();

  // The registers as a mode set leaves them; clear_planes also blanks the screen.
  void reset_registers();
  void clear_planes();

  // A read fills the four latches and answers by the read mode; a write combines the CPU
  // byte, set/reset, the latches, the function and the bit mask by the write mode.
  uint8_t read(uint16_t offset);
  void write(uint16_t offset, uint8_t value);
  // What the bit mask register, a read and a write of FFh at offset do through the ports;
  // write_row does it for `bytes` bytes from offset, the first under first_mask, the last
  // under last_mask and those between under FFh.
  void write_masked(uint16_t offset, uint8_t mask) {
    gc_index_ = BIT_MASK;
    gc_[BIT_MASK] = mask;
    latches_ = planes_[offset];
    if (set_reset_only_)
      planes_[offset] ^= (latches_ ^ set_reset_planes_) & (mask * EVERY_PLANE) & written_planes_;
    else
      write(offset, 0xFF);
  }
  void write_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask);
  // write_masked of each byte in turn.
  void write_bytes(const uint16_t* offsets, const uint8_t* masks, int count);

  // Graphics controller (3CEh/3CFh) and sequencer (3C4h/3C5h) registers.
  void select_gc(uint8_t index) { gc_index_ = index; }
  uint8_t gc_index() const { return gc_index_; }
  void write_gc(uint8_t value) {
    if (gc_index_ >= GC_REGISTERS) return;
    gc_[gc_index_] = value;
    expand_registers();
  }
  uint8_t read_gc() const;
  void select_sequencer(uint8_t index) { seq_index_ = index; }
  uint8_t sequencer_index() const { return seq_index_; }
  void write_sequencer(uint8_t value);
  uint8_t read_sequencer() const;

  // The 4-bit colour of bit `bit` (7 is leftmost) of byte `offset` across the planes.
  int color_at(uint32_t offset, int bit) const;

 private:
  // A byte for each plane: FFh where bit p of the four-bit value is set, 00h elsewhere.
  static uint32_t expand_planes(uint8_t bits) {
    static constexpr auto words = [] {
      std::array<uint32_t, 16> w{};
      for (int b = 0; b < 16; ++b)
        for (int p = 0; p < 4; ++p)
          if (b >> p & 1) w[b] |= 0xFFu << (8 * p);
      return w;
    }();
    return words[bits & 15];
  }
  void expand_registers() {
    set_reset_planes_ = expand_planes(gc_[SET_RESET]);
    enabled_planes_ = expand_planes(gc_[ENABLE_SET_RESET]);
    written_planes_ = expand_planes(map_mask_);
    set_reset_only_ = (gc_[MODE] & 3) == 0 && gc_[ROTATE_FUNCTION] == 0 && (gc_[ENABLE_SET_RESET] & 15) == 15;
  }
  static constexpr uint32_t EVERY_PLANE = 0x01010101;

  std::vector<uint32_t> planes_;
  uint32_t latches_ = 0;
  std::array<uint8_t, GC_REGISTERS> gc_{};
  uint8_t gc_index_ = 0;
  uint8_t map_mask_ = 0x0F;
  uint8_t seq_index_ = 0;
  // Set/reset, enable set/reset and the map mask as one byte for each plane, kept with them.
  uint32_t set_reset_planes_ = 0;
  uint32_t enabled_planes_ = 0;
  uint32_t written_planes_ = 0;
  // Write mode 0, replace without rotation, set/reset enabled on every plane: a write gives
  // the bits under the mask the set/reset colour whatever the CPU byte and the latches hold.
  bool set_reset_only_ = false;
};

}  // namespace qv::platform
