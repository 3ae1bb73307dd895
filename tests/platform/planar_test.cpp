// EGA/VGA planes written through the graphics controller.
#include <cstdint>
#include <vector>

#include "machine_fixture.hpp"

namespace qv::platform::test {
namespace {

// Checks how bytes pass between the processor and the four colour planes at segment A000h. The
// Planar tests set controller registers with gc, load the latches with read_video, write a byte
// and compare the eight pixels it covers. Registers and latches outlast a write, so the order of
// these steps decides the result, and a test must put back or reload what its next step relies on.
// The PlanarRow tests take port by port writes as the reference for the calls that write several
// bytes at once.
constexpr uint16_t A000 = 0xA000;

class Planar : public ::testing::Test {
 protected:
  void SetUp() override {
    boot(Profile::vga);
    // Mode 12h is 640 by 480 in 16 colours with 80 bytes to a row, so offset 40 starts at pixel
    // 320 and offset 80 starts row 1.
    pc().set_video_mode(0x12);
  }
  // first_x must be a multiple of 8 for the result to be one byte's pixels; the first entry then
  // belongs to bit 7.
  static std::vector<int> byte_colors(int y, int first_x) {
    std::vector<int> colors;
    for (int x = first_x; x < first_x + 8; ++x) colors.push_back(pixel_value(x, y));
    return colors;
  }
};

TEST_F(Planar, SetResetWritesOnlyTheMaskedBitsAndKeepsTheLatchedOnes) {
  fill_planar_byte(0, 4);
  // fill_planar_byte leaves set/reset enabled on all planes, so only the colour and the mask
  // change here, and the value written later has no effect.
  gc(0, 9);
  gc(8, 0x0F);
  pc().read_video(A000, 0);
  pc().write_video(A000, 0, 0);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>{4, 4, 4, 4, 9, 9, 9, 9}));
}

TEST_F(Planar, UnmaskedBitsComeFromTheLatchesOfTheLastReadNotFromMemory) {
  fill_planar_byte(0, 4);
  fill_planar_byte(1, 2);
  pc().read_video(A000, 1);  // latches now hold colour 2
  gc(0, 9);
  gc(8, 0xF0);
  // The left four pixels take colour 9. The right four become 2 from the latches, although byte 0
  // itself holds 4.
  pc().write_video(A000, 0, 0);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>{9, 9, 9, 9, 2, 2, 2, 2}));
}

TEST_F(Planar, FunctionSelectCombinesWithTheLatches) {
  // For the two masked pixels 1100b and 1010b give 1000b (8) with AND, 1110b (14) with OR and
  // 0110b (6) with XOR; function 00h simply replaces, giving 10.
  struct Case {
    uint8_t function;
    int expected;
  };
  // Old colour 1100b, set/reset 1010b.
  for (const Case& c : {Case{0x00, 10}, Case{0x08, 8}, Case{0x10, 14}, Case{0x18, 6}}) {
    SCOPED_TRACE(c.function);
    fill_planar_byte(40, 12);
    gc(0, 10);
    gc(3, c.function);
    gc(8, 0x81);
    pc().read_video(A000, 40);
    pc().write_video(A000, 40, 0);
    // Back to replace, since fill_planar_byte does not touch this register and the next round's
    // fill would otherwise be combined with the latches.
    gc(3, 0);
    EXPECT_EQ(byte_colors(0, 320), (std::vector<int>{c.expected, 12, 12, 12, 12, 12, 12, c.expected}));
  }
}

TEST_F(Planar, XorTwiceRestoresThePixel) {
  fill_planar_byte(80, 5);  // row 1
  gc(0, 15);
  gc(3, 0x18);
  gc(8, 0x20);
  for (int pass = 0; pass < 2; ++pass) {
    // The latches must be reloaded on each pass: 5 XOR 15 is 10, then 10 XOR 15 is 5. With the old
    // latches the second pass would give 10 again.
    pc().read_video(A000, 80);
    pc().write_video(A000, 80, 0);
    EXPECT_EQ(pixel_value(2, 1), pass == 0 ? 10 : 5);
  }
}

TEST_F(Planar, WithoutSetResetTheCpuByteGoesToTheEnabledPlanes) {
  // Relies on the mode set leaving set/reset off and all planes writable: A5h is 10100101b, and
  // each 1 bit lands in all four planes as colour 15.
  pc().write_video(A000, 0, 0xA5);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>{15, 0, 15, 0, 0, 15, 0, 15}));

  pc().port_out(0x3C4, 2);  // sequencer map mask: plane 1 only
  pc().port_out(0x3C5, 0x02);
  pc().write_video(A000, 1, 0xFF);
  EXPECT_EQ(byte_colors(0, 8), (std::vector<int>(8, 2)));
}

TEST_F(Planar, ReadModeZeroAnswersTheSelectedPlane) {
  fill_planar_byte(7, 5);  // planes 0 and 2
  for (uint8_t plane : {0, 1, 2, 3}) {
    SCOPED_TRACE(int{plane});
    gc(4, plane);
    // The shift binds tighter than the AND, so this tests bit number plane of colour 5.
    EXPECT_EQ(pc().read_video(A000, 7), (5 >> plane & 1) ? 0xFF : 0x00);
  }
}

TEST_F(Planar, EachWriteModeCombinesItsSourcesWithTheLatches) {
  // In the mode 0 case 0Fh rotated by 4 is F0h. Set/reset puts 1 in plane 0 and 0 in plane 1,
  // while planes 2 and 3 take F0h, so the left pixels are 1 + 4 + 8 = 13 and the right ones 1.
  struct Case {
    const char* what;
    uint8_t mode, enable_set_reset, rotate, bit_mask, value;
    std::vector<int> expected;
  };
  // The latches hold colour 12 (planes 2 and 3); set/reset is colour 1.
  const Case cases[] = {
      {"mode 0, set/reset on planes 0 and 1, the rotated byte on 2 and 3", 0, 0x03, 4, 0xFF, 0x0F,
       {13, 13, 13, 13, 1, 1, 1, 1}},
      {"mode 1 copies the latches whatever the mask", 1, 0x0F, 0, 0x0F, 0x00, std::vector<int>(8, 5)},
      {"mode 2 takes the colour from the byte", 2, 0x00, 0, 0xF0, 0x09, {9, 9, 9, 9, 12, 12, 12, 12}},
      {"mode 3 masks set/reset with the rotated byte", 3, 0x00, 1, 0xFF, 0x78, {12, 12, 1, 1, 1, 1, 12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fills below need write mode 0 and no rotation, so the mode set has to undo what the
    // previous case left in the registers.
    pc().set_video_mode(0x12);
    fill_planar_byte(0, 12);
    fill_planar_byte(1, 5);
    // Mode 1 gets its latches from byte 1, whose colour 5 differs from the 12 already in byte 0,
    // so the copy shows.
    pc().read_video(A000, c.mode == 1 ? 1 : 0);
    gc(0, 1);
    gc(1, c.enable_set_reset);
    gc(3, c.rotate);
    gc(5, c.mode);
    gc(8, c.bit_mask);
    // In mode 3, 78h rotated right by 1 is 3Ch, so pixels 2 to 5 take set/reset colour 1 and the
    // others keep the latched 12.
    pc().write_video(A000, 0, c.value);
    EXPECT_EQ(byte_colors(0, 0), c.expected);
  }
}

TEST_F(Planar, ReadModeOneAnswersThePixelsThatMatchTheCompareColour) {
  // Pixels of colours 3 and 5 in pairs: 3 3 5 5 3 3 5 5.
  fill_planar_byte(0, 3);
  // Mask 33h recolours pixels 2, 3, 6 and 7; the others keep 3 through the latches.
  fill_planar_byte(0, 5, 0x33);
  // care picks the planes that are compared. Colours 3 and 5 both have plane 0 set, so compare 7
  // with care 1 matches all eight pixels; with care 0 nothing is compared and all match.
  const struct {
    uint8_t compare, care;
    int expected;
  } cases[] = {{3, 0x0F, 0xCC}, {5, 0x0F, 0x33}, {7, 0x01, 0xFF}, {1, 0x06, 0x00}, {0, 0x00, 0xFF}};
  gc(5, 0x08);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "compare " << int{c.compare} << " care " << int{c.care});
    gc(2, c.compare);
    gc(7, c.care);
    EXPECT_EQ(pc().read_video(A000, 0), c.expected);
  }
}

TEST_F(Planar, AModeSetPutsBackReplaceAndTheFullBitMask) {
  gc(3, 0x18);
  gc(8, 0x01);
  pc().set_video_mode(0x12);
  fill_planar_byte(0, 3);
  // One fill would not reveal a leftover XOR: on a cleared byte it also gives 3, and only the
  // second fill would turn that back to 0.
  fill_planar_byte(0, 3);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>(8, 3)));
  pc().port_out(0x3CE, 3);
  EXPECT_EQ(pc().port_in(0x3CF), 0);
}

// The driver's masked row written port by port: bit mask, a read to fill the latches, FFh.
void row_through_ports(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) {
  for (int i = 0; i < bytes; ++i) {
    uint8_t mask = 0xFF;
    if (i == 0) mask &= first_mask;
    // A row of one byte gets both masks: 3Fh AND F8h is 38h.
    if (i == bytes - 1) mask &= last_mask;
    gc(8, mask);
    pc().read_video(A000, static_cast<uint16_t>(offset + i));
    pc().write_video(A000, static_cast<uint16_t>(offset + i), 0xFF);
  }
}

// The register settings after_row makes before the row is written; what names them in a failure.
struct ControllerState {
  const char* what;
  uint8_t enable_set_reset, rotate_function, mode, map_mask;
};

// The same bytes as the row, each under its own mask, in one call.
void row_as_bytes(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) {
  std::vector<uint16_t> offsets;
  std::vector<uint8_t> masks;
  for (int i = 0; i < bytes; ++i) {
    offsets.push_back(static_cast<uint16_t>(offset + i));
    masks.push_back(static_cast<uint8_t>((i == 0 ? first_mask : 0xFF) & (i == bytes - 1 ? last_mask : 0xFF)));
  }
  pc().write_planar_bytes(offsets.data(), masks.data(), bytes);
}

// Three routes to the same row, with ports as the reference for the other two.
enum class Way { ports, row, bytes };

// What a row write leaves: the pixels of the first 12 bytes of row 0, the latches (copied to
// byte 20 by write mode 1) and, on a VGA, the index and bit mask read back.
std::vector<int> after_row(Profile profile, const ControllerState& s, Way way, int bytes) {
  boot(profile);
  pc().set_video_mode(profile == Profile::cga ? 4 : 0x12);
  // Neighbouring bytes get different colours and masks, so a wrong latch or offset shows. The
  // product is taken before the XOR: byte 1 gets colour 4 under 5Ah XOR 11h, which is 4Bh.
  for (uint16_t b = 0; b < 12; ++b) fill_planar_byte(b, static_cast<uint8_t>(b + 3), static_cast<uint8_t>(0x5A ^ b * 17));
  gc(0, 9);
  gc(1, s.enable_set_reset);
  gc(3, s.rotate_function);
  gc(5, s.mode);
  pc().port_out(0x3C4, 2);
  pc().port_out(0x3C5, s.map_mask);
  if (way == Way::row) pc().write_planar_row(2, bytes, 0x3F, 0xF8);
  if (way == Way::bytes) row_as_bytes(2, bytes, 0x3F, 0xF8);
  if (way == Way::ports) row_through_ports(2, bytes, 0x3F, 0xF8);
  std::vector<int> seen;
  if (profile == Profile::vga) {
    // The index has to be read before 8 is selected, which would overwrite it.
    seen.push_back(pc().port_in(0x3CE));
    pc().port_out(0x3CE, 8);
    seen.push_back(pc().port_in(0x3CF));
  }
  gc(5, 1);
  gc(8, 0xFF);
  // The sequencer index is still 2, so this opens all planes again; otherwise byte 20 would
  // receive only part of the latches. No video read may come before that copy, as it would reload
  // them.
  pc().port_out(0x3C5, 0x0F);
  pc().write_video(A000, 20, 0);
  for (int x = 0; x < 8 * 12; ++x) seen.push_back(pixel_value(x, 0));
  for (int x = 160; x < 168; ++x) seen.push_back(pixel_value(x, 0));
  return seen;
}

TEST(PlanarRow, DirectWritesLeaveWhatThePortsLeaveInEveryControllerState) {
  const ControllerState states[] = {
      {"set/reset on every plane, replace", 0x0F, 0x00, 0, 0x0F},
      {"set/reset on every plane, two planes written", 0x0F, 0x00, 0, 0x05},
      {"set/reset on every plane, XOR", 0x0F, 0x18, 0, 0x0F},
      {"set/reset on every plane, AND, rotated", 0x0F, 0x0B, 0, 0x0F},
      {"set/reset on two planes, OR", 0x06, 0x10, 0, 0x0F},
      {"no set/reset, rotated", 0x00, 0x03, 0, 0x0F},
      {"write mode 1", 0x0F, 0x00, 1, 0x0F},
      {"write mode 2", 0x0F, 0x00, 2, 0x0F},
      {"write mode 3", 0x00, 0x02, 3, 0x0F},
  };
  // The CGA round uses mode 4, where the direct calls must still have the same effect as the port
  // writes.
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga}) {
    for (const ControllerState& s : states) {
      for (int bytes : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": " << s.what << ", " << bytes << " bytes");
        const std::vector<int> through_ports = after_row(profile, s, Way::ports, bytes);
        EXPECT_EQ(after_row(profile, s, Way::row, bytes), through_ports);
        EXPECT_EQ(after_row(profile, s, Way::bytes, bytes), through_ports);
      }
    }
  }
}

TEST(PlanarRow, DirectWriteSetsTheMaskedPixelsToTheSetResetColour) {
  boot(Profile::vga);
  pc().set_video_mode(0x12);
  gc(0, 9);
  gc(1, 0x0F);
  pc().write_planar_row(1, 3, 0x0F, 0xC0);  // pixels 12..15, 16..23 and 24..25
  pc().write_planar_masked(40, 0x81);       // pixels 320 and 327
  // The loop also visits the pixels between and beyond the masks, which must stay 0.
  for (int x = 0; x < 330; ++x) {
    SCOPED_TRACE(x);
    const bool set = (x >= 12 && x <= 25) || x == 320 || x == 327;
    EXPECT_EQ(pixel_value(x, 0), set ? 9 : 0);
  }
}

}  // namespace
}  // namespace qv::platform::test
