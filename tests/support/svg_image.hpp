// SVG files rendered by a real SVG renderer (rsvg-convert), and how closely a rendering and a
// screen agree pixel by pixel.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/png_image.hpp"

// The SVG rendered at that size in pixels; an empty image when it cannot be rendered.
Image render_svg(const std::filesystem::path& svg, int width, int height);
// The SVG rendered at the size it gives itself.
Image render_svg(const std::filesystem::path& svg);

struct PixelBox {
  int x, y, width, height;
};

// Which of the colours each pixel of the box shows over the background, row by row: an index
// into colours, or -1 where it shows the background. A pixel that blends a colour at least a
// third of the way into the background shows it, so antialiased edges count.
std::vector<int> colours_shown(const Image& image, PixelBox box, uint32_t background,
                               const std::vector<uint32_t>& colours);

// Of the pixels of `a` that show a colour, the share that have a pixel of `b` within one
// pixel showing the same one; 1 when `a` shows none. Both are colours_shown of boxes of that
// width.
double share_matched(const std::vector<int>& a, const std::vector<int>& b, int width);

// The colours other than the background that the box holds, each once.
std::vector<uint32_t> colours_in(const Image& image, PixelBox box, uint32_t background);
