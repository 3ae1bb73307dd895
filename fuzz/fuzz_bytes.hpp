// The fuzzer's bytes read as the arguments of calls: small choices, integers, and numbers that
// are often the awkward ones (NaN, infinities, zeros, the ends of the float range).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "qv/point.hpp"

class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool used_up() const { return next_ >= size_; }

  // 0 once the bytes are used up, so every input ends.
  uint8_t byte() { return used_up() ? 0 : data_[next_++]; }
  uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
  // 0 to n - 1 (n from 1 to 65536).
  uint32_t below(uint32_t n) { return n <= 256 ? byte() % n : word() % n; }
  bool chance(uint8_t in_256) { return byte() < in_256; }
  int16_t int16() { return static_cast<int16_t>(word()); }
  int32_t int32() { return static_cast<int32_t>(word() | static_cast<uint32_t>(word()) << 16); }
  uint32_t bits() { return static_cast<uint32_t>(int32()); }

  float number() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    static const float awkward[] = {0,       -0.0f,   1,     -1,      0.5f,   90,    360,  -720,
                                    1e-30f,  1e30f,   -1e30f, 3.4e38f, -3.4e38f, inf, -inf,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::denorm_min(), 999999.0f, 0.001f, 1e-3f / 2};
    const uint8_t kind = byte();
    if (kind < 64) return awkward[kind % (sizeof awkward / sizeof awkward[0])];
    if (kind < 96) {
      const uint32_t raw = bits();
      float f;
      std::memcpy(&f, &raw, sizeof f);
      return f;
    }
    // Mostly ordinary values in about -128 to 128, a quarter apart or finer.
    return static_cast<float>(int16()) / (kind < 176 ? 256.0f : 4.0f);
  }
  qv::Point point() { return {number(), number()}; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t next_ = 0;
};
