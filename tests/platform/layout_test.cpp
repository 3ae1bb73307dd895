// Video modes, their memory layouts and what the decoder reads from them.
#include <cstdint>

#include "machine_fixture.hpp"

namespace qv::platform::test {
namespace {

// Writes raw bytes into video memory and compares them with what the decoder makes of them: size,
// pixel values and colours. Memory goes through pc(), as the driver would reach it, while
// screen_width, pixel_value and machine_rgb report the picture. A width of 0 means that no
// graphics screen is shown, which is also the state after boot. The Hercules tests enter graphics
// through ports, because that card has no BIOS mode for it.
TEST(VideoModes, SettingAModeClearsItsScreen) {
  struct Case {
    Profile profile;
    uint8_t mode;
    uint16_t segment;
    int width, height, scribbled;
  };
  const Case cases[] = {{Profile::vga, 0x12, 0xA000, 640, 480, 15},
                        {Profile::ega, 0x10, 0xA000, 640, 350, 15},
                        {Profile::cga, 4, 0xB800, 320, 200, 3},
                        {Profile::vga, 4, 0xB800, 320, 200, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.mode});
    boot(c.profile);
    EXPECT_EQ(screen_width(), 0);
    pc().set_video_mode(c.mode);
    EXPECT_EQ(video_mode(), c.mode);
    EXPECT_EQ(screen_width(), c.width);
    EXPECT_EQ(screen_height(), c.height);
    // Eight set bits give colour 15 where a write reaches four planes, but 3 on a CGA screen,
    // where two bits make a pixel.
    pc().write_video(c.segment, 0, 0xFF);
    // Fatal on purpose: if the byte never showed, the zero after the second mode set would prove
    // nothing.
    ASSERT_EQ(pixel_value(0, 0), c.scribbled);
    pc().set_video_mode(c.mode);
    EXPECT_EQ(pixel_value(0, 0), 0);
  }
}

TEST(VideoModes, ACardKeepsItsScreenWhenAskedForAModeItLacks) {
  boot(Profile::ega);
  pc().set_video_mode(0x10);
  pc().write_video(0xA000, 0, 0xFF);
  // The EGA does not have this mode, so the request must change neither the mode nor the pixels
  // already there.
  pc().set_video_mode(0x12);
  EXPECT_EQ(video_mode(), 0x10);
  EXPECT_EQ(screen_height(), 350);
  EXPECT_EQ(pixel_value(0, 0), 15);
}

TEST(VideoModes, TextModesShowNoPixels) {
  boot(Profile::vga);
  pc().set_video_mode(0x12);
  pc().write_video(0xA000, 0, 0xFF);
  pc().set_video_mode(3);
  EXPECT_EQ(video_mode(), 3);
  EXPECT_EQ(screen_width(), 0);
  EXPECT_EQ(pixel_value(0, 0), 0);
  // Text memory alternates characters and attributes, so a cleared screen holds a space at even
  // offsets and 07h at odd ones.
  EXPECT_EQ(pc().read_video(0xB800, 0), ' ');
  EXPECT_EQ(pc().read_video(0xB800, 1), 0x07);
}

TEST(CgaMemory, InterleavesRowsAndPacksFourPixelsPerByte) {
  boot(Profile::cga);
  pc().set_video_mode(4);
  pc().write_video(0xB800, 0, 0xE4);  // row 0: 3, 2, 1, 0
  // Odd rows start at 2000h with 80 bytes to a row. Row 3 is the second of them, hence + 80, and
  // byte 2 holds pixels 8 to 11, of which 40h sets the first to 1.
  pc().write_video(0xB800, 0x2000 + 80 + 2, 0x40);  // row 3, pixel 8: 1
  EXPECT_EQ(pixel_value(0, 0), 3);
  EXPECT_EQ(pixel_value(1, 0), 2);
  EXPECT_EQ(pixel_value(2, 0), 1);
  EXPECT_EQ(pixel_value(3, 0), 0);
  EXPECT_EQ(pixel_value(8, 3), 1);
  // The neighbours that a wrong shift, row length or bank would hit instead.
  for (auto [x, y] : {std::pair{9, 3}, {8, 2}, {8, 4}, {8, 1}}) EXPECT_EQ(pixel_value(x, y), 0);
}

TEST(CgaMemory, ThePaletteSelectChangesColoursNotValues) {
  boot(Profile::cga);
  pc().set_video_mode(4);
  pc().write_video(0xB800, 0, 0x1B);  // 0, 1, 2, 3
  std::vector<uint32_t> bios_default, palette0;
  // The colours are taken before the palette changes and the memory is not written again, so any
  // difference comes from the palette alone.
  for (int x = 0; x < 4; ++x) bios_default.push_back(machine_rgb(x, 0));
  pc().select_cga_palette(0);
  for (int x = 0; x < 4; ++x) palette0.push_back(machine_rgb(x, 0));
  EXPECT_EQ(bios_default, (std::vector<uint32_t>{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}));
  EXPECT_EQ(palette0, (std::vector<uint32_t>{0x000000, 0x00AA00, 0xAA0000, 0xAA5500}));
  EXPECT_EQ(pixel_value(2, 0), 2);
}

class Hercules : public ::testing::Test {
 protected:
  void SetUp() override {
    boot(Profile::hercules);
    hercules_graphics_on();
  }
  // Sets one pixel and keeps the others in its byte by writing back what was read. The shift binds
  // tighter than the or: x = 13 gives 80h >> 5 = 04h. The segment picks the page, B000h for the
  // first and B800h for the second.
  static void light(uint16_t segment, int x, int y) {
    const uint32_t at = hercules_byte(x, y);
    pc().write_video(segment, static_cast<uint16_t>(at),
                     static_cast<uint8_t>(pc().read_video(segment, static_cast<uint16_t>(at)) | 0x80 >> (x % 8)));
  }
};

TEST_F(Hercules, TheModeControlPortSwitchesToA720By348Screen) {
  EXPECT_EQ(screen_width(), 720);
  EXPECT_EQ(screen_height(), 348);
  // The BIOS mode byte stays as written: the card itself knows no BIOS mode.
  EXPECT_EQ(video_mode(), 7);
  pc().write_bios_byte(0x49, 1);
  EXPECT_EQ(video_mode(), 1);
  EXPECT_EQ(pc().get_video_mode(), 1);
}

TEST_F(Hercules, PixelsSitInFourInterleavedBanks) {
  // The bank is y % 4, with 8192 bytes to a bank and 90 to a row: (13, 5) lies at 8192 + 90 + 1 =
  // 8283. The corner (719, 347) lies at 32405, still inside the 32768 bytes of a page.
  const std::pair<int, int> pixels[] = {{0, 0}, {719, 347}, {13, 5}, {100, 2}, {7, 3}};
  for (auto [x, y] : pixels) light(0xB000, x, y);
  for (auto [x, y] : pixels) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(pixel_value(x, y), 1);
    // x ^ 1 is the other pixel of an even and odd pair, so it stays in the same byte and on the
    // screen.
    EXPECT_EQ(pixel_value(x ^ 1, y), 0);
  }
  // Row 4 follows row 0 in the same bank and row 1 has the same place in the next bank; neither
  // may pick up the pixel at the origin.
  EXPECT_EQ(pixel_value(0, 4), 0);
  EXPECT_EQ(pixel_value(0, 1), 0);
}

TEST_F(Hercules, ThePageBitShowsTheSecondPage) {
  light(0xB800, 20, 10);
  EXPECT_EQ(pixel_value(20, 10), 0);
  // The same value as in hercules_graphics_on with bit 80h added, which selects the second page.
  pc().port_out(0x3B8, 0x8A);
  EXPECT_EQ(pixel_value(20, 10), 1);
}

TEST_F(Hercules, TheConfigurationSwitchGuardsGraphicsAndThePages) {
  pc().port_out(0x3BF, 0);
  EXPECT_EQ(screen_width(), 0);
  pc().write_video(0xB800, 0, 0xFF);
  EXPECT_EQ(pc().read_video(0xB800, 0), 0xFF);  // nothing answers there
  // Bit 0 alone allows graphics but not the second page, so the page bit written next has no
  // effect and page 0 stays visible.
  pc().port_out(0x3BF, 1);
  pc().port_out(0x3B8, 0x8A);  // page 1 asked for, but not enabled
  EXPECT_EQ(screen_width(), 720);
  light(0xB000, 0, 0);
  EXPECT_EQ(pixel_value(0, 0), 1);
}

TEST_F(Hercules, TheBiosModeSetReturnsTheCardToText) {
  pc().set_video_mode(7);
  EXPECT_EQ(screen_width(), 0);
  EXPECT_EQ(video_mode(), 7);
}

TEST(Monochrome, HasNoGraphicsWhateverTheModeControlSays) {
  boot(Profile::mono);
  // The port writes that start graphics on a Hercules must leave this card in text.
  hercules_graphics_on();
  EXPECT_EQ(screen_width(), 0);
  pc().set_video_mode(4);
  EXPECT_EQ(video_mode(), 7);
}

}  // namespace
}  // namespace qv::platform::test
