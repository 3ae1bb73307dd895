// Machine profiles: the display card each one plugs in and what its BIOS reports.
#pragma once
#include <cstdint>

#include "platform/virtual_pc.hpp"

namespace qv::platform {

struct ProfileInfo {
  Profile profile;
  const char* name;
  Card card;
  uint8_t video_field;  // initial video mode field of the equipment word (bits 4-5)
  uint8_t ega_info;     // BIOS data byte 0040h:0087h
  uint8_t boot_mode;    // the text mode the machine starts in
};

const ProfileInfo& profile_info(Profile profile);

}  // namespace qv::platform
