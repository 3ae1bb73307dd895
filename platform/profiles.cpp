// The machine profiles and their names.
#include "platform/profiles.hpp"

#include <cstring>
#include <iterator>

namespace qv::platform {

namespace {

// Field 2 is 80-column colour, 3 monochrome, 1 40-column colour. 60h in the EGA byte is an
// active EGA BIOS with 256 KiB; a colour card in the black-and-white 80-column mode boots
// in mode 2, one on the 40-column switch in mode 1.
constexpr ProfileInfo PROFILES[] = {
    {Profile::vga, "vga", Card::vga, 2, 0x60, 3},
    {Profile::ega, "ega", Card::ega, 2, 0x60, 3},
    {Profile::cga, "cga", Card::cga, 2, 0x00, 3},
    {Profile::hercules, "hercules", Card::hercules, 3, 0x00, 7},
    {Profile::mono, "mono", Card::mda, 3, 0x00, 7},
    {Profile::cga_bw, "cga-bw", Card::cga, 2, 0x00, 2},
    {Profile::none, "none", Card::cga, 1, 0x00, 1},
};

}  // namespace

const ProfileInfo& profile_info(Profile profile) {
  for (const auto& p : PROFILES) {
    if (p.profile == profile) return p;
  }
  return PROFILES[0];
}

bool parse_profile(const char* name, Profile& profile) {
  if (!name) return false;
  for (const auto& p : PROFILES) {
    if (std::strcmp(p.name, name) == 0) {
      profile = p.profile;
      return true;
    }
  }
  return false;
}

const char* profile_name(Profile profile) { return profile_info(profile).name; }

}  // namespace qv::platform
