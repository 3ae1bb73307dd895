/*
 * Turns an X window dump into an Image: the whole file is read, the header's sizes are checked
 * against the data, and the pixels are converted one by one. The same word reader serves the
 * header, which is big-endian, and the pixels, whose byte order the header gives. The header's
 * masks then pick out the three channels, and a file that fails a check gives an empty image.
 */
#include "support/xwd_image.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The header's fields are 32-bit big-endian words, in this order.
enum Field { XWD_HEADER_SIZE, XWD_VERSION, XWD_FORMAT, XWD_DEPTH, XWD_WIDTH, XWD_HEIGHT, XWD_X_OFFSET, XWD_BYTE_ORDER, XWD_BITMAP_UNIT,
             XWD_BIT_ORDER, XWD_BITMAP_PAD, XWD_BITS_PER_PIXEL, XWD_BYTES_PER_LINE, XWD_VISUAL_CLASS, XWD_RED_MASK, XWD_GREEN_MASK,
             XWD_BLUE_MASK, XWD_BITS_PER_RGB, XWD_COLORMAP_ENTRIES, XWD_COLORS, XWD_FIELDS };
constexpr uint32_t Z_PIXMAP = 2;
constexpr size_t COLOR_SIZE = 12;

uint32_t word_at(const std::vector<uint8_t>& data, size_t at, bool big_endian) {
  uint32_t w = 0;
  for (size_t i = 0; i < 4; ++i) w |= uint32_t{data[at + i]} << (big_endian ? 24 - 8 * i : 8 * i);
  return w;
}

uint8_t channel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit at which the search for the shift could stop.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  // With mask 0x00FF00 the shift is 8, so pixel 0x12AB34 gives 0xAB.
  return static_cast<uint8_t>((pixel & mask) >> shift);
}

}  // namespace

Image read_xwd(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
  if (data.size() < XWD_FIELDS * 4) return {};
  uint32_t h[XWD_FIELDS];
  for (int i = 0; i < XWD_FIELDS; ++i) h[i] = word_at(data, 4 * i, true);
  // The limit of 16384 a side also keeps 4 * width below from overflowing 32 bits.
  if (h[XWD_FORMAT] != Z_PIXMAP || h[XWD_BITS_PER_PIXEL] != 32 || h[XWD_WIDTH] > 1 << 14 || h[XWD_HEIGHT] > 1 << 14) return {};
  // The pixels come after the header, at the length it states for itself, and the colour table of
  // 12 bytes an entry.
  const size_t pixels = h[XWD_HEADER_SIZE] + size_t{h[XWD_COLORS]} * COLOR_SIZE;
  if (data.size() < pixels + size_t{h[XWD_BYTES_PER_LINE]} * h[XWD_HEIGHT] || h[XWD_BYTES_PER_LINE] < 4 * h[XWD_WIDTH]) return {};
  Image image;
  image.width = static_cast<int>(h[XWD_WIDTH]);
  image.height = static_cast<int>(h[XWD_HEIGHT]);
  for (uint32_t y = 0; y < h[XWD_HEIGHT]; ++y) {
    for (uint32_t x = 0; x < h[XWD_WIDTH]; ++x) {
      // Rows are stepped by the stated bytes per line, which may be more than 4 * width when rows
      // are padded.
      const uint32_t p = word_at(data, pixels + y * h[XWD_BYTES_PER_LINE] + 4 * x, h[XWD_BYTE_ORDER] != 0);
      image.rgb.insert(image.rgb.end(),
                       {channel(p, h[XWD_RED_MASK]), channel(p, h[XWD_GREEN_MASK]), channel(p, h[XWD_BLUE_MASK])});
    }
  }
  return image;
}
