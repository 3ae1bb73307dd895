// The fuzzer's bytes read as the arguments of calls: small choices, integers, and numbers that
// are often the awkward ones (NaN, infinities, zeros, the ends of the float and double ranges).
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

  double number() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double max = std::numeric_limits<double>::max();
    static const double awkward[] = {0,     -0.0,  1,       -1,       0.5, 90,   360, -720,
                                     1e-30, 1e30,  -1e30,   3.4e38,   -3.4e38, max, -max, inf, -inf,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::denorm_min(), 999999.0, 0.001, 1e-3 / 2};
    const uint8_t kind = byte();
    if (kind < 64) return awkward[kind % (sizeof awkward / sizeof awkward[0])];
    if (kind < 96) {
      const uint64_t raw = uint64_t{bits()} << 32 | bits();
      double f;
      std::memcpy(&f, &raw, sizeof f);
      return f;
    }
    // Mostly ordinary values in about -128 to 128, a quarter apart or finer.
    return static_cast<double>(int16()) / (kind < 176 ? 256.0 : 4.0);
  }
  qv::Point point() { return {number(), number()}; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t next_ = 0;
};
