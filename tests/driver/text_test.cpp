// Bitmap text: glyph placement, clipping to the box and the font's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "support/pixels.hpp"

using namespace pictor;
using qv::platform::Profile;

namespace {

constexpr int H_PIXELS = 8 * 4 + 7;  // eight rows of two bars and the cross-bar
const Point SCREEN_MIN{0, 0};
const Point SCREEN_MAX{1, 0.8f};

// The pixels a glyph given as its 14 rows sets with its baseline start at (x, y).
Pixels glyph_pixels(const uint8_t (&rows)[14], int x, int y) {
  Pixels p;
  for (int r = 0; r < 14; ++r)
    for (int k = 0; k < 8; ++k)
      if (rows[r] & (0x80 >> k)) p.push_back({x + k, y - 10 + r});
  return p;
}

const uint8_t* glyph(char c) { return font_glyphs + (c - 32) * GLYPH_ROWS; }

bool row_used(char c, int row) { return glyph(c)[row] != 0; }

}  // namespace

TEST(DeviceText, DrawsTheGivenGlyphsAroundTheBaseline) {
  const uint8_t a[14] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00};
  const uint8_t g[14] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x7E, 0xC6, 0xC6, 0xC6, 0x7E, 0x06, 0x06, 0x7C, 0x00};
  open_vga();
  device_text({100, 50}, "Ag", SCREEN_MIN, SCREEN_MAX);
  EXPECT_EQ(lit_pixels(), sorted(glyph_pixels(a, 100, 50) + glyph_pixels(g, 108, 50)));
  // The top of "A" is on p.y - 8 and its cross-bar on p.y - 3.
  EXPECT_EQ(lit_pixels().front(), (Pixel{103, 42}));
  EXPECT_EQ(count_pixels(15, 100, 47, 107, 47), 7);
}

TEST(DeviceText, DrawsTheUnderscoreTwoRowsBelowTheBaseline) {
  open_vga();
  device_text({20, 30}, "_", SCREEN_MIN, SCREEN_MAX);
  EXPECT_EQ(lit_pixels(), span(32, 20, 26));
}

TEST(DeviceText, ClipsToTheBox) {
  open_vga();
  const Pixels whole = [] {
    open_vga();
    device_text({100, 50}, "HH", SCREEN_MIN, SCREEN_MAX);
    return lit_pixels();
  }();
  const struct {
    const char* name;
    int x1, y1, x2, y2;  // the box in pixels
  } cases[] = {
      {"right edge inside the first glyph", 0, 0, 103, 479},
      {"left edge inside the second glyph", 110, 0, 639, 479},
      {"bottom edge above the baseline", 0, 0, 639, 47},
      {"top edge below the glyph tops", 0, 45, 639, 479},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_vga();
    device_text({100, 50}, "HH", ndc_at(c.x1, c.y2), ndc_at(c.x2, c.y1));
    Pixels expected;
    for (const Pixel& p : whole)
      if (p.x >= c.x1 && p.x <= c.x2 && p.y >= c.y1 && p.y <= c.y2) expected.push_back(p);
    EXPECT_EQ(lit_pixels(), expected);
    EXPECT_FALSE(expected.empty());
  }
}

TEST(DeviceText, DrawsNothingWhenItStartsOnOrAboveTheTopOfTheBox) {
  const struct {
    int16_t y;
    bool draws;
  } cases[] = {{59, false}, {60, false}, {61, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    open_vga();
    device_text({100, c.y}, "HH", ndc_at(0, 479), ndc_at(639, 60));
    EXPECT_EQ(lit_pixels().empty(), !c.draws);
  }
}

TEST(DeviceText, PutsInvertedCornersInOrder) {
  open_vga();
  device_text({100, 50}, "HH", ndc_at(0, 479), ndc_at(103, 0));
  const Pixels in_order = lit_pixels();
  open_vga();
  device_text({100, 50}, "HH", ndc_at(103, 0), ndc_at(0, 479));
  EXPECT_EQ(lit_pixels(), in_order);
  EXPECT_EQ(in_order.size(), 9u * 2 + 2);  // the left bar of the first H, and its cross-bar's start
}

TEST(DeviceText, CharactersWithoutAGlyphTakeTheirCell) {
  open_vga();
  device_text({100, 50}, "\x01" "A\x7f" "A", SCREEN_MIN, SCREEN_MAX);
  const Pixels with_gaps = lit_pixels();
  open_vga();
  device_text({108, 50}, "A", SCREEN_MIN, SCREEN_MAX);
  device_text({124, 50}, "A", SCREEN_MIN, SCREEN_MAX);
  EXPECT_EQ(with_gaps, lit_pixels());
}

TEST(DeviceText, DrawsInTheMappedColourOnEachAdapter) {
  const struct {
    Profile profile;
    int16_t color;
    int value;
  } cases[] = {{Profile::vga, 5, 14}, {Profile::ega, 6, 3}, {Profile::cga, 6, 3}, {Profile::hercules, 9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.profile));
    open_on(c.profile);
    device_set_text_color(c.color);
    device_text({10, 20}, "H", {0, 0}, {1, device_info().ndc_height});
    EXPECT_EQ(count_pixels(c.value, 10, 10, 17, 23), H_PIXELS);
  }
}

TEST(FontGlyphs, KeepTheLayoutOfTheCell) {
  const char* uses_row_0 = "^`";
  const char* uses_row_1 = "\"'$~^`";
  const char* descends = "gjpqy_";
  for (char c = 32; c <= 126; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(row_used(c, 13));
    EXPECT_EQ(row_used(c, 0), std::strchr(uses_row_0, c) != nullptr);
    if (!std::strchr(uses_row_1, c)) {
      EXPECT_FALSE(row_used(c, 1));
    }
    EXPECT_EQ(row_used(c, 12), std::strchr(descends, c) != nullptr);
    const bool capital_or_digit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (capital_or_digit) {
      EXPECT_TRUE(row_used(c, 2) && row_used(c, 10));
      EXPECT_FALSE(row_used(c, 11));
    }
    if (std::strchr("acegmnopqrsuvwxyz", c)) {
      EXPECT_FALSE(row_used(c, 4));
      EXPECT_TRUE(row_used(c, 5));
    }
    const bool blank = std::count(glyph(c), glyph(c) + GLYPH_ROWS, 0) == GLYPH_ROWS;
    EXPECT_EQ(blank, c == ' ');
  }
}
