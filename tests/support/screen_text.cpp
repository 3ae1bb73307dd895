// Text read back from a screenshot through the driver's bitmap font.
#include "support/screen_text.hpp"

#include "driver/driver_state.hpp"

namespace {

constexpr int CELL_WIDTH = 8;
constexpr int BASELINE_ROW = 10;

bool inked(const Image& image, int x, int y, uint32_t ink) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height && image.at(x, y) == ink;
}

// The row masks of the cell at (left, baseline).
void cell_rows(const Image& image, int left, int baseline, uint32_t ink, uint8_t rows[pictor::GLYPH_ROWS]) {
  for (int r = 0; r < pictor::GLYPH_ROWS; ++r) {
    rows[r] = 0;
    for (int k = 0; k < CELL_WIDTH; ++k)
      if (inked(image, left + k, baseline - BASELINE_ROW + r, ink)) rows[r] |= 0x80 >> k;
  }
}

char glyph_of(const uint8_t rows[pictor::GLYPH_ROWS]) {
  for (int code = 32; code <= 126; ++code) {
    const uint8_t* glyph = pictor::font_glyphs + (code - 32) * pictor::GLYPH_ROWS;
    bool same = true;
    for (int r = 0; r < pictor::GLYPH_ROWS && same; ++r) same = glyph[r] == rows[r];
    if (same) return static_cast<char>(code);
  }
  return '?';
}

}  // namespace

std::string text_at(const Image& image, int x, int baseline, uint32_t ink, int cells) {
  std::string text;
  int blanks = 0;  // cells without ink since the last character: two end the text
  for (int i = 0; i < cells && blanks < 2; ++i) {
    uint8_t rows[pictor::GLYPH_ROWS];
    cell_rows(image, x + i * CELL_WIDTH, baseline, ink, rows);
    text += glyph_of(rows);
    blanks = text.back() == ' ' ? blanks + 1 : 0;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
