// EGA/VGA planar memory behind the graphics controller.
#include "platform/planar.hpp"

#include <algorithm>

namespace qv::platform {

namespace {

enum Gc { SET_RESET = 0, ENABLE_SET_RESET = 1, COLOR_COMPARE = 2, ROTATE_FUNCTION = 3,
          READ_MAP = 4, MODE = 5, MISC = 6, COLOR_DONT_CARE = 7, BIT_MASK = 8 };
constexpr uint8_t SEQ_MAP_MASK = 2;
constexpr size_t PLANE_SIZE = 65536;

uint8_t expand(int bit) { return bit ? 0xFF : 0x00; }

uint8_t rotate_right(uint8_t v, int count) {
  count &= 7;
  return count ? static_cast<uint8_t>((v >> count) | (v << (8 - count))) : v;
}

uint8_t apply_function(int function, uint8_t data, uint8_t latch) {
  switch (function) {
    case 1: return data & latch;
    case 2: return data | latch;
    case 3: return data ^ latch;
    default: return data;
  }
}

}  // namespace

PlanarMemory::PlanarMemory() {
  for (auto& p : planes_) p.assign(PLANE_SIZE, 0);
  reset_registers();
}

void PlanarMemory::reset_registers() {
  gc_.fill(0);
  gc_[MISC] = 0x05;  // graphics, A000h for 64 KiB
  gc_[COLOR_DONT_CARE] = 0x0F;
  gc_[BIT_MASK] = 0xFF;
  map_mask_ = 0x0F;
  latches_.fill(0);
}

void PlanarMemory::clear_planes() {
  for (auto& p : planes_) std::fill(p.begin(), p.end(), 0);
}

uint8_t PlanarMemory::read(uint16_t offset) {
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  if (!(gc_[MODE] & 0x08)) return latches_[gc_[READ_MAP] & 3];
  // Read mode 1: a 1 bit where every plane that counts matches the compare colour.
  uint8_t differ = 0;
  for (int p = 0; p < 4; ++p) {
    if (gc_[COLOR_DONT_CARE] >> p & 1) differ |= latches_[p] ^ expand(gc_[COLOR_COMPARE] >> p & 1);
  }
  return static_cast<uint8_t>(~differ);
}

void PlanarMemory::write(uint16_t offset, uint8_t value) {
  const int write_mode = gc_[MODE] & 3;
  const int function = gc_[ROTATE_FUNCTION] >> 3 & 3;
  const uint8_t rotated = rotate_right(value, gc_[ROTATE_FUNCTION] & 7);
  uint8_t mask = gc_[BIT_MASK];
  if (write_mode == 3) mask &= rotated;
  for (int p = 0; p < 4; ++p) {
    if (!(map_mask_ >> p & 1)) continue;
    const uint8_t latch = latches_[p];
    if (write_mode == 1) {
      planes_[p][offset] = latch;
      continue;
    }
    uint8_t data;
    if (write_mode == 2) {
      data = expand(value >> p & 1);
    } else if (write_mode == 3 || (gc_[ENABLE_SET_RESET] >> p & 1)) {
      data = expand(gc_[SET_RESET] >> p & 1);
    } else {
      data = rotated;
    }
    data = apply_function(function, data, latch);
    planes_[p][offset] = static_cast<uint8_t>((data & mask) | (latch & ~mask));
  }
}

void PlanarMemory::write_gc(uint8_t value) {
  if (gc_index_ < GC_REGISTERS) gc_[gc_index_] = value;
}

uint8_t PlanarMemory::read_gc() const { return gc_index_ < GC_REGISTERS ? gc_[gc_index_] : 0xFF; }

void PlanarMemory::write_sequencer(uint8_t value) {
  if (seq_index_ == SEQ_MAP_MASK) map_mask_ = value & 0x0F;
}

uint8_t PlanarMemory::read_sequencer() const { return seq_index_ == SEQ_MAP_MASK ? map_mask_ : 0; }

int PlanarMemory::color_at(uint32_t offset, int bit) const {
  if (offset >= PLANE_SIZE) return 0;
  int color = 0;
  for (int p = 0; p < 4; ++p) color |= (planes_[p][offset] >> bit & 1) << p;
  return color;
}

}  // namespace qv::platform
