// PNG files read back as RGB, for tests that check screenshots.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, three bytes a pixel
  // The pixel as 0xRRGGBB.
  uint32_t at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

// An empty image (0 x 0) when the file cannot be read as a PNG.
Image read_png(const std::filesystem::path& path);

// The pixels that are not black, or not of that colour, in the square of that half-side about
// (x, y), inside the image.
int lit_around(const Image& image, int x, int y, int half_side);
int unlike_around(const Image& image, int x, int y, int half_side, uint32_t colour);
// The pixels of that colour in the rectangle from (x0, y0) to (x1, y1), inside the image.
int pixels_in(const Image& image, uint32_t colour, int x0, int y0, int x1, int y1);

struct Extent {
  int width = 0;
  int height = 0;
};
// The extent of what differs from the ground, the colour at (x, y), in the square of that
// half-side about (x, y); nothing when (x, y) is outside the image.
Extent extent_about(const Image& image, int x, int y, int half_side);
