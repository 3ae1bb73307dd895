// Each machine profile answers the BIOS and port queries of adapter detection truthfully.
#include <cstdint>

#include "machine_fixture.hpp"

namespace qv::platform::test {
namespace {

// The detection steps as the driver takes them, reading only what the machine answers.
int detected_adapter() {
  uint8_t info[64] = {};
  if (pc().vga_state_query(info)) return 5;
  // The shift binds tighter than the mask, so this takes bits 4 and 5 of the word, a value from 0
  // to 3.
  const int field = pc().equipment_word() >> 4 & 3;
  const int mode = pc().get_video_mode();
  // This has to come before the field is looked at, since a machine with a nonzero byte here could
  // otherwise be taken for one of the adapters below.
  if (pc().read_bios_byte(0x87) != 0) return 4;
  if (field == 3) {
    // One read with bit 7 set settles it; 0 is returned only after all 4097 reads had it clear.
    for (int i = 0; i < 4097; ++i) {
      if (pc().port_in(0x3BA) & 0x80) return 1;
    }
    return 0;
  }
  if (field == 2 || field == 0) return mode == 2 ? 2 : 3;
  return 7;
}

TEST(Detection, EveryProfileIsFoundAsItsAdapter) {
  struct Case {
    const char* name;
    int adapter;
    int boot_mode;
  };
  const Case cases[] = {{"vga", 5, 3},      {"ega", 4, 3},  {"cga", 3, 3},   {"hercules", 1, 7},
                        {"mono", 0, 7},     {"cga-bw", 2, 2}, {"none", 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile profile;
    ASSERT_TRUE(parse_profile(c.name, profile));
    EXPECT_STREQ(profile_name(profile), c.name);
    boot(profile);
    EXPECT_EQ(pc().get_video_mode(), c.boot_mode);
    // The byte in BIOS memory and the video mode call must agree, as programs may read either.
    EXPECT_EQ(pc().read_bios_byte(0x49), c.boot_mode);
    EXPECT_EQ(detected_adapter(), c.adapter);
  }
}

TEST(Detection, UnknownProfileNamesAreRefused) {
  // The start value is a real profile, so the last check can show that refused names leave the
  // caller's variable alone.
  Profile profile = Profile::ega;
  for (const char* name : {"", "VGA", "svga", "cga_bw"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(parse_profile(name, profile));
  }
  EXPECT_FALSE(parse_profile(nullptr, profile));
  EXPECT_EQ(profile, Profile::ega);
}

TEST(Detection, OnlyTheVgaAnswersTheStateQuery) {
  boot(Profile::vga);
  uint8_t info[64] = {};
  ASSERT_TRUE(pc().vga_state_query(info));
  EXPECT_EQ(info[4], 3);  // the current mode

  boot(Profile::ega);
  uint8_t untouched[64];
  // The fill pattern would reveal a refused query that still wrote to the buffer.
  std::fill_n(untouched, 64, 0xAB);
  EXPECT_FALSE(pc().vga_state_query(untouched));
  EXPECT_EQ(untouched[4], 0xAB);
}

int status_bit7_ones(int reads) {
  int ones = 0;
  for (int i = 0; i < reads; ++i) ones += (pc().port_in(0x3BA) & 0x80) ? 1 : 0;
  return ones;
}

TEST(Detection, StatusBit7TogglesOnHerculesAndNeverOnMono) {
  boot(Profile::hercules);
  const int ones = status_bit7_ones(4097);
  EXPECT_GT(ones, 0);
  // Some reads must have the bit set and some clear; a bit stuck at one would give 4097.
  EXPECT_LT(ones, 4097);

  boot(Profile::mono);
  EXPECT_EQ(status_bit7_ones(4097), 0);
}

}  // namespace
}  // namespace qv::platform::test
