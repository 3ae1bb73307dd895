// The stroke font: glyphs for "!" to "~" as pen moves and draws in an 8-unit cell.
#pragma once
#include <cstdint>
#include <span>

namespace pictor {

// A stroke code is one byte: bit 7 the pen (1 draws from the previous point to this one,
// 0 moves), bits 6 to 4 the x of the point (0..7), bits 3 to 0 its y + 3 (y from -3 to 12).
// x runs right from the character's origin, y up from the baseline; capitals stand 8 high.
constexpr uint8_t STROKE_PEN_DOWN = 0x80;

// Entry c is the offset of the first stroke code of character c; the glyph runs up to the
// offset in entry c + 1. Characters 0 to 32 are empty; entry 127 is the end of "~".
std::span<const uint16_t> stroke_font_index();
std::span<const uint8_t> stroke_font_strokes();
// The stroke codes of a character; empty for 0 to 32 and for 127 to 255.
std::span<const uint8_t> glyph_strokes(unsigned char c);

}  // namespace pictor
