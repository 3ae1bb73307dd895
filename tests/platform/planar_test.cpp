// EGA/VGA planes written through the graphics controller.
#include <cstdint>

#include "machine_fixture.hpp"

namespace qv::platform::test {
namespace {

constexpr uint16_t A000 = 0xA000;

class Planar : public ::testing::Test {
 protected:
  void SetUp() override {
    boot(Profile::vga);
    pc().set_video_mode(0x12);
  }
  static std::vector<int> byte_colors(int y, int first_x) {
    std::vector<int> colors;
    for (int x = first_x; x < first_x + 8; ++x) colors.push_back(pixel_value(x, y));
    return colors;
  }
};

TEST_F(Planar, SetResetWritesOnlyTheMaskedBitsAndKeepsTheLatchedOnes) {
  fill_planar_byte(0, 4);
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
  pc().write_video(A000, 0, 0);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>{9, 9, 9, 9, 2, 2, 2, 2}));
}

TEST_F(Planar, FunctionSelectCombinesWithTheLatches) {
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
    pc().read_video(A000, 80);
    pc().write_video(A000, 80, 0);
    EXPECT_EQ(pixel_value(2, 1), pass == 0 ? 10 : 5);
  }
}

TEST_F(Planar, WithoutSetResetTheCpuByteGoesToTheEnabledPlanes) {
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
    EXPECT_EQ(pc().read_video(A000, 7), (5 >> plane & 1) ? 0xFF : 0x00);
  }
}

TEST_F(Planar, EachWriteModeCombinesItsSourcesWithTheLatches) {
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
    pc().set_video_mode(0x12);
    fill_planar_byte(0, 12);
    fill_planar_byte(1, 5);
    pc().read_video(A000, c.mode == 1 ? 1 : 0);
    gc(0, 1);
    gc(1, c.enable_set_reset);
    gc(3, c.rotate);
    gc(5, c.mode);
    gc(8, c.bit_mask);
    pc().write_video(A000, 0, c.value);
    EXPECT_EQ(byte_colors(0, 0), c.expected);
  }
}

TEST_F(Planar, ReadModeOneAnswersThePixelsThatMatchTheCompareColour) {
  // Pixels of colours 3 and 5 in pairs: 3 3 5 5 3 3 5 5.
  fill_planar_byte(0, 3);
  fill_planar_byte(0, 5, 0x33);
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
  fill_planar_byte(0, 3);
  EXPECT_EQ(byte_colors(0, 0), (std::vector<int>(8, 3)));
  pc().port_out(0x3CE, 3);
  EXPECT_EQ(pc().port_in(0x3CF), 0);
}

}  // namespace
}  // namespace qv::platform::test
