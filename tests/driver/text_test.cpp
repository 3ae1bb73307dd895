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
// Used only with open_vga; the tests that run on other adapters take the height from
// device_info().ndc_height or go through ndc_at.
const Point SCREEN_MAX{1, 0.8};

// The pixels a glyph given as its 14 rows sets with its baseline start at (x, y).
Pixels glyph_pixels(const uint8_t (&rows)[14], int x, int y) {
  // Row 10 of a glyph lies on the baseline, so rows 0 to 9 go above it and 11 to 13 below. The
  // high bit is the leftmost column: 0x10 in row 2 of "A" at (100, 50) gives k = 3 and the pixel
  // (103, 42).
  Pixels p;
  for (int r = 0; r < 14; ++r)
    for (int k = 0; k < 8; ++k)
      if (rows[r] & (0x80 >> k)) p.push_back({x + k, y - 10 + r});
  return p;
}

// The table starts at the space, so c must be 32 or more; "A" (65) is the 33rd glyph after it.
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
  // Row 7 of "A" is 0xFE, seven bits, and falls on 50 - 10 + 7 = 47.
  EXPECT_EQ(count_pixels(15, 100, 47, 107, 47), 7);
}

TEST(DeviceText, DrawsTheUnderscoreTwoRowsBelowTheBaseline) {
  open_vga();
  device_text({20, 30}, "_", SCREEN_MIN, SCREEN_MAX);
  // The underscore's only lit row is 12, hence 30 - 10 + 12 = 32.
  EXPECT_EQ(lit_pixels(), span(32, 20, 26));
}

TEST(DeviceText, ClipsToTheBox) {
  open_vga();
  // The unclipped text is the reference: each case must leave exactly those of its pixels that lie
  // in the box.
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
    // Pixel rows count downwards but device y upwards, so the lower left corner takes the larger
    // row, y2.
    device_text({100, 50}, "HH", ndc_at(c.x1, c.y2), ndc_at(c.x2, c.y1));
    Pixels expected;
    for (const Pixel& p : whole)
      if (p.x >= c.x1 && p.x <= c.x2 && p.y >= c.y1 && p.y <= c.y2) expected.push_back(p);
    EXPECT_EQ(lit_pixels(), expected);
    // Guards against a case whose box misses the text, which would pass without testing any
    // clipping.
    EXPECT_FALSE(expected.empty());
  }
}

// The box's top is pixel row 60. With the baseline on 60 the feet of "HH" would still lie inside,
// yet the whole text is dropped, not clipped; from 61 on, the rows inside are drawn.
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
  // Columns 100 to 103 hold the two-pixel bar in nine rows, and the cross-bar adds columns 102 and
  // 103: 20 pixels. The second H starts at 108, outside the box.
  EXPECT_EQ(in_order.size(), 9u * 2 + 2);  // the left bar of the first H, and its cross-bar's start
}

TEST(DeviceText, CharactersWithoutAGlyphTakeTheirCell) {
  open_vga();
  // The literal is split because "A" is a hex digit and would be taken into the escape before it.
  // The four cells start at 100, 108, 116 and 124, so the two "A"s belong at 108 and 124.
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
    // The area is exactly the glyph's cell, rows 20 - 10 to 20 + 3, and every lit pixel of the H
    // must have the mapped value.
    EXPECT_EQ(count_pixels(c.value, 10, 10, 17, 23), H_PIXELS);
  }
}

// The pixels of a text's glyph bits, one by one, that lie in the box x1..x2, y1..y2.
Pixels text_bits(const char* text, int x, int y, int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int i = 0; text[i] != '\0'; ++i)
    for (int r = 0; r < GLYPH_ROWS; ++r)
      for (int k = 0; k < 8; ++k) {
        const Pixel at{x + 8 * i + k, y - 10 + r};
        if ((glyph(text[i])[r] & (0x80 >> k)) && at.x >= x1 && at.x <= x2 && at.y >= y1 && at.y <= y2) p.push_back(at);
      }
  return sorted(p);
}

TEST(DeviceText, SetsEveryGlyphBitInsideTheBoxAndTheClipOnEveryAdapter) {
  constexpr int EDGE = -1;  // the screen's last column or row
  const struct {
    const char* name;
    int16_t x, y;
    int x1, y1, x2, y2;  // the box
    bool clipped;        // also inside device_clip's 20..30, 40..55
  } cases[] = {
      {"a start on a byte boundary", 8, 50, 0, 0, EDGE, EDGE, false},
      {"a start inside a byte", 13, 50, 0, 0, EDGE, EDGE, false},
      {"a start left of the screen", -5, 50, 0, 0, EDGE, EDGE, false},
      {"box edges inside bytes", 13, 50, 17, 43, 36, 59, false},
      {"a clip box inside bytes", 13, 50, 0, 0, EDGE, EDGE, true},
      {"a text past the screen's right edge", 0, 100, 0, 0, EDGE, EDGE, false},
  };
  for (Profile profile : {Profile::vga, Profile::ega, Profile::cga, Profile::hercules}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(profile) << ": " << c.name);
      open_on(profile);
      const DeviceInfo& info = device_info();
      // EDGE can be resolved only after open_on, since the last column and row depend on the
      // adapter.
      const int x2 = c.x2 == EDGE ? info.max_x : c.x2;
      const int y2 = c.y2 == EDGE ? info.max_y : c.y2;
      // An x of 0 in the table stands for a start 13 columns before the last one: "A" fits, "g"
      // keeps six of its eight columns and the rest falls off the screen.
      const int16_t x = c.x == 0 ? static_cast<int16_t>(info.max_x - 13) : c.x;
      // Rows 40 to 55 hold the whole cell height (40 to 53), so this clip cuts columns only.
      if (c.clipped) device_clip({20, 40}, {30, 55});
      device_text({x, c.y}, "AgW#", ndc_at(c.x1, y2), ndc_at(x2, c.y1));
      device_unclip();
      const Pixels expected = c.clipped ? text_bits("AgW#", x, c.y, 20, 40, 30, 55)
                                        : text_bits("AgW#", x, c.y, c.x1, c.y1, std::min(x2, int{info.max_x}), y2);
      EXPECT_EQ(lit_pixels(), expected);
      EXPECT_FALSE(expected.empty());
    }
  }
}

TEST(DeviceText, InColourZeroTurnsOnlyItsGlyphPixelsOffOnHercules) {
  open_on(Profile::hercules);
  // The lit block covers the text's cells, columns 13 to 36 and rows 40 to 53, so each glyph bit
  // has a lit pixel to turn off.
  for (int16_t y = 35; y <= 55; ++y) device_line({0, y}, {60, y});
  device_set_text_color(0);
  device_text({13, 50}, "AgW", {0, 0}, {1, device_info().ndc_height});
  const Pixels glyphs = text_bits("AgW", 13, 50, 0, 0, 719, 347);
  Pixels expected;
  for (const Pixel& p : box(0, 35, 60, 55))
    if (std::find(glyphs.begin(), glyphs.end(), p) == glyphs.end()) expected.push_back(p);
  EXPECT_EQ(lit_pixels(), expected);
}

TEST(FontGlyphs, KeepTheLayoutOfTheCell) {
  const char* uses_row_0 = "^`";
  const char* uses_row_1 = "\"'$~^`";
  const char* descends = "gjpqy_";
  for (char c = 32; c <= 126; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(row_used(c, 13));
    EXPECT_EQ(row_used(c, 0), std::strchr(uses_row_0, c) != nullptr);
    // One direction only: the characters listed may use row 1 but need not, unlike rows 0 and 12,
    // where the list must match exactly.
    if (!std::strchr(uses_row_1, c)) {
      EXPECT_FALSE(row_used(c, 1));
    }
    EXPECT_EQ(row_used(c, 12), std::strchr(descends, c) != nullptr);
    const bool capital_or_digit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (capital_or_digit) {
      // Capitals and digits reach from row 2 down to the baseline, row 10, and no further, "Q"
      // included.
      EXPECT_TRUE(row_used(c, 2) && row_used(c, 10));
      EXPECT_FALSE(row_used(c, 11));
    }
    if (std::strchr("acegmnopqrsuvwxyz", c)) {
      EXPECT_FALSE(row_used(c, 4));
      EXPECT_TRUE(row_used(c, 5));
    }
    // Only the space may be blank, so a glyph left empty in the table fails here.
    const bool blank = std::count(glyph(c), glyph(c) + GLYPH_ROWS, 0) == GLYPH_ROWS;
    EXPECT_EQ(blank, c == ' ');
  }
}
