// Text read back from a screenshot through the driver's bitmap font.
#pragma once
#include <cstdint>
#include <string>

#include "support/png_image.hpp"

// The characters drawn in `ink` in the cells from pixel x on the baseline row, one cell of 8
// pixels after another, until a cell holds no ink or `cells` were read. A cell whose ink is no
// glyph of the font reads as '?'; blanks between words read as blanks, and the trailing
// blanks are dropped.
std::string text_at(const Image& image, int x, int baseline, uint32_t ink, int cells = 80);
