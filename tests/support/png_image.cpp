// PNG files read back as RGB.
#include "support/png_image.hpp"

#include <png.h>

#include <algorithm>

Image read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Set between the two libpng calls: PNG_IMAGE_SIZE derives the buffer size from the format, and
  // the finishing call converts whatever the file holds to it, three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, as the index in Image::at expects.
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

int unlike_around(const Image& image, int x, int y, int half_side, uint32_t colour) {
  int unlike = 0;
  // Both edges are included and the square is cut to the image: half_side 6 covers 13 x 13 = 169
  // pixels well inside a screenshot, but only 7 x 7 = 49 about (0, 0).
  for (int row = std::max(0, y - half_side); row <= std::min(image.height - 1, y + half_side); ++row)
    for (int column = std::max(0, x - half_side); column <= std::min(image.width - 1, x + half_side); ++column)
      unlike += image.at(column, row) != colour;
  return unlike;
}

int pixels_in(const Image& image, uint32_t colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int row = std::max(0, y0); row <= std::min(image.height - 1, y1); ++row)
    for (int column = std::max(0, x0); column <= std::min(image.width - 1, x1); ++column)
      n += image.at(column, row) == colour;
  return n;
}

int lit_around(const Image& image, int x, int y, int half_side) { return unlike_around(image, x, y, half_side, 0); }

Extent extent_about(const Image& image, int x, int y, int half_side) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
  const uint32_t ground = image.at(x, y);
  // The bounds start inside out, so the first pixel that differs sets all four.
  int x0 = image.width, x1 = -1, y0 = image.height, y1 = -1;
  for (int py = std::max(0, y - half_side); py <= std::min(image.height - 1, y + half_side); ++py)
    for (int px = std::max(0, x - half_side); px <= std::min(image.width - 1, x + half_side); ++px)
      if (image.at(px, py) != ground) x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  // Both bounds are inclusive: columns 10 to 14 give a width of 5.
  return {x1 - x0 + 1, y1 - y0 + 1};
}
