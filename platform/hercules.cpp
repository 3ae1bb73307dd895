// The Hercules graphics memory layout as its CRT controller addresses it.
#include "platform/hercules.hpp"

namespace qv::platform {

uint32_t HerculesCard::offset(int x, int y) const {
  const uint32_t start = (crtc[12] << 8 | crtc[13]) & 0x3FFF;
  const uint32_t row = static_cast<uint32_t>(y / scan_lines());
  const uint32_t bank = static_cast<uint32_t>(y % scan_lines()) & 3;
  const uint32_t in_bank = (2 * (start + row * crtc[1]) + static_cast<uint32_t>(x) / 8) & 0x1FFF;
  return bank * 0x2000 + in_bank;
}

}  // namespace qv::platform
