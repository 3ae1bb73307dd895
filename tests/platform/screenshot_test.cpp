// Screenshots: the decoded screen written as PNG and read back.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine_fixture.hpp"
#include "support/png_image.hpp"

namespace qv::platform::test {
namespace {

namespace fs = std::filesystem;

// Checks that save_screenshot writes the screen as a PNG of the right size and colours, and that
// it refuses targets it cannot use. A test boots a machine, enters a graphics mode and draws a few
// bytes; shot saves the screen into the test's own directory and decodes the file again, so the
// comparisons cover the whole round trip. TearDown removes the directory with all that is in it.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The screen written under that name and read back; empty when it was not written.
  Image shot(const char* name) {
    const fs::path file = dir_ / name;
    EXPECT_TRUE(save_screenshot(file.c_str()));
    return read_png(file);
  }
  fs::path dir_;
};

TEST_F(Screenshot, AVgaScreenReadsBackAtItsSizeWithThePaletteColours) {
  boot(Profile::vga);
  pc().set_video_mode(0x12);
  const struct {
    uint16_t offset;
    uint8_t color;
    uint32_t rgb;
  } bytes[] = {{0, 4, 0xAA0000}, {1, 14, 0xFFFF55}, {80 * 479 + 79, 1, 0x0000AA}};
  for (const auto& b : bytes) fill_planar_byte(b.offset, b.color);
  const Image image = shot("vga.png");
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  for (const auto& b : bytes) {
    // Evaluated from left to right: offset 38399, the last byte of the screen, gives 79 * 8 = 632
    // and row 479.
    const int x = b.offset % 80 * 8, y = b.offset / 80;
    EXPECT_EQ(image.at(x, y), b.rgb);
    EXPECT_EQ(image.at(x + 7, y), b.rgb);
  }
  EXPECT_EQ(image.at(16, 0), 0x000000u);
}

TEST_F(Screenshot, CgaAndHerculesScreensKeepTheirOwnPixelSize) {
  boot(Profile::cga);
  pc().set_video_mode(4);
  pc().select_cga_palette(0);
  // 1Bh is 00 01 10 11b, two bits to a pixel, so pixels 0 to 3 have colours 0 to 3; the checks
  // expect green for 1 and brown for 3.
  pc().write_video(0xB800, 0, 0x1B);
  const Image c = shot("cga.png");
  ASSERT_EQ(c.width, 320);
  ASSERT_EQ(c.height, 200);
  EXPECT_EQ(c.at(1, 0), 0x00AA00u);
  EXPECT_EQ(c.at(3, 0), 0xAA5500u);

  boot(Profile::hercules);
  hercules_graphics_on();
  // Bit 0 of the last visible byte is the bottom right pixel, so its left neighbour must stay
  // black.
  pc().write_video(0xB000, static_cast<uint16_t>(hercules_byte(719, 347)), 0x01);
  const Image h = shot("herc.png");
  ASSERT_EQ(h.width, 720);
  ASSERT_EQ(h.height, 348);
  EXPECT_EQ(h.at(719, 347), 0xFFFFFFu);
  EXPECT_EQ(h.at(718, 347), 0x000000u);
}

TEST_F(Screenshot, FailsWithoutAGraphicsScreenOrAWritablePath) {
  boot(Profile::vga);
  // No mode has been set since the boot, so there is no graphics screen to save, and no file may
  // appear.
  EXPECT_FALSE(save_screenshot((dir_ / "text.png").c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "text.png"));
  pc().set_video_mode(0x12);
  EXPECT_FALSE(save_screenshot((dir_ / "missing" / "x.png").c_str()));
  EXPECT_FALSE(save_screenshot(nullptr));
}

// A pipe would hold the run forever and a device would be written into: both are refused at
// once, and a file that is replaced keeps its mode and leaves nothing beside it.
TEST_F(Screenshot, OnlyARegularFileIsWrittenAndItIsReplacedWhole) {
  boot(Profile::vga);
  pc().set_video_mode(0x12);
  const fs::path pipe = dir_ / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(save_screenshot(pipe.c_str()));
  EXPECT_FALSE(save_screenshot("/dev/null"));
  // The refused pipe must still be a pipe, not replaced by a picture.
  EXPECT_TRUE(fs::is_fifo(pipe));
  const fs::path old = dir_ / "old.png";
  std::ofstream(old) << "old";
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(shot("old.png").width, 640);
  EXPECT_EQ(fs::status(old).permissions(), fs::perms::owner_read | fs::perms::group_read);
  // Just pipe.png and old.png: no temporary file remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace qv::platform::test
