// EGA/VGA planar memory behind the graphics controller.
#include "platform/planar.hpp"

#include <algorithm>

namespace qv::platform {

namespace {

// Models planar video memory, where one CPU byte can change four planes at once. Each offset is
// one 32-bit word, so the mask, latch and function logic runs on all planes together. Reads load
// the latches that later writes combine with, which makes the order of reads and writes matter.
// Register changes are followed by expand_registers, since the write paths use its per-plane words
// instead of the raw registers.
constexpr uint8_t SEQ_MAP_MASK = 2;
constexpr size_t PLANE_SIZE = 65536;


uint8_t plane_byte(uint32_t word, int plane) { return static_cast<uint8_t>(word >> (8 * plane)); }

// 01h rotated by 1 gives 80h: the bits shifted out on the right return on the left.
uint8_t rotate_right(uint8_t v, int count) {
  count &= 7;
  return count ? static_cast<uint8_t>((v >> count) | (v << (8 - count))) : v;
}

uint32_t apply_function(int function, uint32_t data, uint32_t latch) {
  switch (function) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
  }
}

}  // namespace

PlanarMemory::PlanarMemory() {
  planes_.assign(PLANE_SIZE, 0);
  reset_registers();
}

// Leaves the planes alone. The final expansion is needed because the registers are filled directly
// here.
void PlanarMemory::reset_registers() {
  gc_.fill(0);
  gc_[MISC] = 0x05;  // graphics, A000h for 64 KiB
  gc_[COLOR_DONT_CARE] = 0x0F;
  gc_[BIT_MASK] = 0xFF;
  map_mask_ = 0x0F;
  latches_ = 0;
  expand_registers();
}



void PlanarMemory::clear_planes() { std::fill(planes_.begin(), planes_.end(), 0); }

uint8_t PlanarMemory::read(uint16_t offset) {
  latches_ = planes_[offset];
  if (!(gc_[MODE] & 0x08)) return plane_byte(latches_, gc_[READ_MAP] & 3);
  // Read mode 1: a 1 bit where every plane that counts matches the compare colour.
  const uint32_t differ = (latches_ ^ expand_planes(gc_[COLOR_COMPARE])) & expand_planes(gc_[COLOR_DONT_CARE]);
  return static_cast<uint8_t>(~(plane_byte(differ, 0) | plane_byte(differ, 1) | plane_byte(differ, 2) |
                                plane_byte(differ, 3)));
}

void PlanarMemory::write(uint16_t offset, uint8_t value) {
  const int write_mode = gc_[MODE] & 3;
  const uint8_t rotated = rotate_right(value, gc_[ROTATE_FUNCTION] & 7);
  uint8_t mask = gc_[BIT_MASK];
  uint32_t result = latches_;
  if (write_mode != 1) {
    uint32_t data;
    if (write_mode == 2) {
      data = expand_planes(value);
    } else if (write_mode == 3) {
      data = set_reset_planes_;
      mask &= rotated;
    } else {
      // Enabled planes take set/reset and the others the rotated CPU byte, which the
      // multiplication copies to every plane: 81h becomes 81818181h.
      data = (set_reset_planes_ & enabled_planes_) | (rotated * EVERY_PLANE & ~enabled_planes_);
    }
    data = apply_function(gc_[ROTATE_FUNCTION] >> 3 & 3, data, latches_);
    const uint32_t bits = mask * EVERY_PLANE;
    // Bits outside the mask come from the latches, not from memory, so they keep their value only
    // if this offset was the last one read.
    result = (data & bits) | (latches_ & ~bits);
  }
  // Planes outside the map mask keep what memory holds, in every write mode.
  planes_[offset] = (result & written_planes_) | (planes_[offset] & ~written_planes_);
}

void PlanarMemory::write_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) {
  // A single byte is both first and last, so both masks apply to it.
  if (bytes == 1) return write_masked(offset, first_mask & last_mask);
  write_masked(offset, first_mask);
  for (int i = 1; i < bytes - 1; ++i) write_masked(static_cast<uint16_t>(offset + i), 0xFF);
  write_masked(static_cast<uint16_t>(offset + bytes - 1), last_mask);
}

void PlanarMemory::write_bytes(const uint16_t* offsets, const uint8_t* masks, int count) {
  if (count <= 0) return;
  if (!set_reset_only_) {
    for (int i = 0; i < count; ++i) write_masked(offsets[i], masks[i]);
    return;
  }
  // The registers and latches are left as the last write leaves them; the planes need no look
  // at them in between.
  uint32_t* planes = planes_.data();
  const uint32_t color = set_reset_planes_, written = written_planes_;
  for (int i = 0; i < count; ++i) {
    uint32_t& word = planes[offsets[i]];
    // The latches must get the word as it was before the last write changes it.
    if (i == count - 1) latches_ = word;
    // Flips just the masked bits that differ from the colour: word 1100, colour 1010 and mask 0010
    // give 1110. A repeated offset sees the earlier result, as with separate writes.
    word ^= (word ^ color) & (masks[i] * EVERY_PLANE) & written;
  }
  gc_index_ = BIT_MASK;
  gc_[BIT_MASK] = masks[count - 1];
}

uint8_t PlanarMemory::read_gc() const { return gc_index_ < GC_REGISTERS ? gc_[gc_index_] : 0xFF; }

void PlanarMemory::write_sequencer(uint8_t value) {
  if (seq_index_ != SEQ_MAP_MASK) return;
  map_mask_ = value & 0x0F;
  expand_registers();
}

uint8_t PlanarMemory::read_sequencer() const { return seq_index_ == SEQ_MAP_MASK ? map_mask_ : 0; }

int PlanarMemory::color_at(uint32_t offset, int bit) const {
  if (offset >= PLANE_SIZE) return 0;
  int color = 0;
  // Plane p supplies bit p: a pixel set in planes 0 and 2 only gives 5.
  for (int p = 0; p < 4; ++p) color |= (plane_byte(planes_[offset], p) >> bit & 1) << p;
  return color;
}

}  // namespace qv::platform
