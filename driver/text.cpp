// Text in the 8 by 14 bitmap font, clipped pixel by pixel to a box.
#include <algorithm>
#include <cstring>

#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"

namespace pictor {

namespace {

// Draws strings from a bitmap font in fixed-width cells and works out the pixel box a string
// covers. device_text loads the colour, masks the glyph rows to the given box and hands them to
// one PixelSink, flushed at the end.
constexpr int CELL_WIDTH = 8;
// The text position names this glyph row: at y = 100 the glyph starts at row 90.
constexpr int BASELINE_ROW = 10;

}  // namespace

void device_text(const DevicePoint& p, const char* text, const Point& clip_min, const Point& clip_max) {
  // Corners given the wrong way round are put in order.
  const Point a{std::min(clip_min.x, clip_max.x), std::min(clip_min.y, clip_max.y)};
  const Point b{std::max(clip_min.x, clip_max.x), std::max(clip_min.y, clip_max.y)};
  DevicePoint tl, br;
  ndc_box_to_device(a, b, tl, br);
  if (p.y <= tl.y) return;

  const int16_t value = map_color(drawing_state().text_color);
  load_color(value);
  PixelSink sink(value);
  int left = p.x;
  for (const char* c = text; *c != '\0' && left <= br.x; ++c, left += CELL_WIDTH) {
    const int code = static_cast<unsigned char>(*c);
    // A character outside the font draws nothing but still takes up its cell.
    if (code < 32 || code > 126) continue;
    // The cell's columns inside the box.
    const int first = std::max(tl.x - left, 0);
    const int last = std::min(br.x - left, CELL_WIDTH - 1);
    if (first > last) continue;
    // Bit 7 is the left column: first = 2 and last = 5 give 0x3F and 0xFC, together 0x3C.
    const uint8_t inside = static_cast<uint8_t>((0xFF >> first) & (0xFF << (CELL_WIDTH - 1 - last)));
    const uint8_t* glyph = font_glyphs + (code - 32) * GLYPH_ROWS;
    for (int r = 0; r < GLYPH_ROWS; ++r) {
      const int y = p.y - BASELINE_ROW + r;
      if (y < tl.y || y > br.y) continue;
      if (const uint8_t bits = glyph[r] & inside) sink.plot_bits(left, y, bits);
    }
  }
  sink.flush();
}

void PixelBox::take(const PixelBox& b) {
  // An empty box must not stretch this one with its coordinates.
  if (b.empty()) return;
  top_left = {std::min(top_left.x, b.top_left.x), std::min(top_left.y, b.top_left.y)};
  bottom_right = {std::max(bottom_right.x, b.bottom_right.x), std::max(bottom_right.y, b.bottom_right.y)};
}

PixelBox text_box(const DevicePoint& p, const char* text) {
  const size_t cells = std::strlen(text);
  if (cells == 0) return {};
  const int top = p.y - BASELINE_ROW;
  // The cell count is capped so the product fits an int. Two characters at x = 10 end at column
  // 25.
  const int right = p.x + static_cast<int>(std::min<size_t>(cells, INT16_MAX)) * CELL_WIDTH - 1;
  return {{p.x, to_pixel(top)}, {to_pixel(right), to_pixel(top + GLYPH_ROWS - 1)}};
}

}  // namespace pictor
