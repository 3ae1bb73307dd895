// The stroke font table, built at compile time from a readable list of moves and draws.
#include "render/stroke_font.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace pictor {

namespace {

// One glyph per character from "!" to "~": "Mx,y" moves the pen to (x, y), "Dx,y" draws to it.
constexpr std::string_view GLYPHS[] = {
    "M3,0 D3,1 M3,3 D3,8",                                              // !
    "M2,8 D2,6 M4,8 D4,6",                                              // "
    "M2,0 D2,8 M4,0 D4,8 M0,3 D6,3 M0,5 D6,5",                          // #
    "M6,7 D5,8 D1,8 D0,7 D0,5 D1,4 D5,4 D6,3 D6,1 D5,0 D1,0 D0,1 M3,9 D3,-1",  // $
    "M0,0 D6,8 M1,8 D0,7 D1,6 D2,7 D1,8 M5,2 D4,1 D5,0 D6,1 D5,2",      // %
    "M6,0 D1,6 D1,7 D2,8 D3,8 D4,7 D4,6 D0,2 D0,1 D1,0 D3,0 D6,3",      // &
    "M3,8 D3,6",                                                        // '
    "M4,9 D2,7 D2,1 D4,-1",                                             // (
    "M2,9 D4,7 D4,1 D2,-1",                                             // )
    "M3,2 D3,6 M1,3 D5,5 M1,5 D5,3",                                    // *
    "M3,1 D3,7 M0,4 D6,4",                                              // +
    "M3,1 D3,0 D2,-1",                                                  // ,
    "M5,4 D2,4",                                                        // -
    "M3,0 D3,1",                                                        // .
    "M0,0 D6,8",                                                        // /
    "M5,0 D2,0 D1,1 D1,7 D2,8 D5,8 D6,7 D6,1 D5,0",                     // 0
    "M2,6 D4,8 D4,0 M2,0 D6,0",                                         // 1
    "M1,7 D2,8 D5,8 D6,7 D6,5 D1,1 D1,0 D6,0",                          // 2
    "M1,7 D2,8 D5,8 D6,7 D6,5 D5,4 D3,4 M5,4 D6,3 D6,1 D5,0 D2,0 D1,1", // 3
    "M5,0 D5,8 D1,3 D6,3",                                              // 4
    "M6,8 D1,8 D1,4 D5,4 D6,3 D6,1 D5,0 D2,0 D1,1",                     // 5
    "M5,8 D3,8 D1,6 D1,1 D2,0 D5,0 D6,1 D6,3 D5,4 D1,4",                // 6
    "M1,8 D6,8 D6,7 D3,0",                                              // 7
    "M2,4 D1,5 D1,7 D2,8 D5,8 D6,7 D6,5 D5,4 D2,4 D1,3 D1,1 D2,0 D5,0 D6,1 D6,3 D5,4",  // 8
    "M2,0 D4,0 D6,2 D6,7 D5,8 D2,8 D1,7 D1,5 D2,4 D6,4",                // 9
    "M3,0 D3,1 M3,4 D3,5",                                              // :
    "M3,4 D3,5 M3,1 D3,0 D2,-1",                                        // ;
    "M5,7 D1,4 D5,1",                                                   // <
    "M1,3 D5,3 M1,5 D5,5",                                              // =
    "M1,7 D5,4 D1,1",                                                   // >
    "M0,7 D1,8 D5,8 D6,7 D6,6 D3,4 D3,3 M3,1 D3,0",                     // ?
    "M5,2 D5,5 D4,6 D2,6 D1,5 D1,3 D2,2 D5,2 D6,3 D6,7 D5,8 D1,8 D0,7 D0,1 D1,0 D6,0",  // @
    "M0,0 D0,6 D2,8 D4,8 D6,6 D6,0 M6,4 D0,4",                          // A
    "M0,0 D0,8 D5,8 D6,7 D6,5 D5,4 D0,4 M5,4 D6,3 D6,1 D5,0 D0,0",      // B
    "M6,7 D5,8 D1,8 D0,7 D0,1 D1,0 D5,0 D6,1",                          // C
    "M0,0 D0,8 D4,8 D6,6 D6,2 D4,0 D0,0",                               // D
    "M6,0 D0,0 D0,8 D6,8 M0,4 D4,4",                                    // E
    "M0,0 D0,8 D6,8 M0,4 D4,4",                                         // F
    "M6,7 D5,8 D1,8 D0,7 D0,1 D1,0 D5,0 D6,1 D6,4 D3,4",                // G
    "M0,0 D0,8 M6,0 D6,8 M0,4 D6,4",                                    // H
    "M1,0 D5,0 M3,0 D3,8 M1,8 D5,8",                                    // I
    "M0,1 D1,0 D4,0 D5,1 D5,8 M2,8 D6,8",                               // J
    "M0,0 D0,8 M6,8 D0,2 M2,4 D6,0",                                    // K
    "M6,0 D0,0 D0,8",                                                   // L
    "M0,0 D0,8 D3,4 D6,8 D6,0",                                         // M
    "M0,0 D0,8 D6,0 D6,8",                                              // N
    "M1,0 D0,1 D0,7 D1,8 D5,8 D6,7 D6,1 D5,0 D1,0",                     // O
    "M0,0 D0,8 D5,8 D6,7 D6,5 D5,4 D0,4",                               // P
    "M1,0 D0,1 D0,7 D1,8 D5,8 D6,7 D6,1 D5,0 D1,0 M4,2 D6,-1",          // Q
    "M0,0 D0,8 D5,8 D6,7 D6,5 D5,4 D0,4 M3,4 D6,0",                     // R
    "M6,7 D5,8 D1,8 D0,7 D0,5 D1,4 D5,4 D6,3 D6,1 D5,0 D1,0 D0,1",      // S
    "M3,0 D3,8 M0,8 D6,8",                                              // T
    "M0,8 D0,1 D1,0 D5,0 D6,1 D6,8",                                    // U
    "M0,8 D3,0 D6,8",                                                   // V
    "M0,8 D1,0 D3,4 D5,0 D6,8",                                         // W
    "M0,0 D6,8 M0,8 D6,0",                                              // X
    "M0,8 D3,4 D6,8 M3,4 D3,0",                                         // Y
    "M0,8 D6,8 D0,0 D6,0",                                              // Z
    "M4,9 D2,9 D2,-1 D4,-1",                                            // [
    "M0,8 D6,0",                                                        // backslash
    "M2,9 D4,9 D4,-1 D2,-1",                                            // ]
    "M1,6 D3,8 D5,6",                                                   // ^
    "M0,-1 D6,-1",                                                      // _
    "M2,8 D4,6",                                                        // `
    "M1,5 D5,5 D6,4 D6,0 D1,0 D0,1 D0,2 D1,3 D6,3",                     // a
    "M0,8 D0,0 D5,0 D6,1 D6,4 D5,5 D0,5",                               // b
    "M6,5 D1,5 D0,4 D0,1 D1,0 D6,0",                                    // c
    "M6,8 D6,0 D1,0 D0,1 D0,4 D1,5 D6,5",                               // d
    "M0,3 D6,3 D6,4 D5,5 D1,5 D0,4 D0,1 D1,0 D6,0",                     // e
    "M2,0 D2,7 D3,8 D5,8 D6,7 M0,5 D4,5",                               // f
    "M6,0 D1,0 D0,1 D0,4 D1,5 D5,5 D6,4 D6,-2 D5,-3 D0,-3",             // g
    "M0,8 D0,0 M0,4 D1,5 D5,5 D6,4 D6,0",                               // h
    "M3,0 D3,5 M3,7 D3,8",                                              // i
    "M4,5 D4,-2 D3,-3 D1,-3 M4,7 D4,8",                                 // j
    "M0,0 D0,8 M5,5 D0,2 M2,3 D5,0",                                    // k
    "M2,8 D3,8 D3,1 D4,0",                                              // l
    "M0,0 D0,5 D2,5 D3,4 D3,0 M3,4 D4,5 D5,5 D6,4 D6,0",                // m
    "M0,0 D0,5 M0,4 D1,5 D5,5 D6,4 D6,0",                               // n
    "M1,0 D0,1 D0,4 D1,5 D5,5 D6,4 D6,1 D5,0 D1,0",                     // o
    "M0,-3 D0,5 D5,5 D6,4 D6,1 D5,0 D0,0",                              // p
    "M6,-3 D6,5 D1,5 D0,4 D0,1 D1,0 D6,0",                              // q
    "M0,0 D0,5 M0,3 D2,5 D5,5 D6,4",                                    // r
    "M6,5 D1,5 D0,4 D1,3 D5,2 D6,1 D5,0 D0,0",                          // s
    "M2,8 D2,1 D3,0 D5,0 D6,1 M0,5 D5,5",                               // t
    "M0,5 D0,1 D1,0 D5,0 D6,1 M6,5 D6,0",                               // u
    "M0,5 D3,0 D6,5",                                                   // v
    "M0,5 D1,0 D3,3 D5,0 D6,5",                                         // w
    "M5,0 D0,5 M0,0 D5,5",                                              // x
    "M0,5 D0,1 D1,0 D6,0 M6,5 D6,-2 D5,-3 D0,-3",                       // y
    "M0,5 D6,5 D0,0 D6,0",                                              // z
    "M4,9 D3,8 D3,5 D2,4 D3,3 D3,0 D4,-1",                              // {
    "M3,9 D3,-1",                                                       // |
    "M2,9 D3,8 D3,5 D4,4 D3,3 D3,0 D2,-1",                              // }
    "M6,5 D5,4 D4,4 D3,6 D2,6 D0,4",                                    // ~
};

// GLYPHS holds no character codes, so an entry's place alone says which character it draws: entry
// 0 is "!" and entry c - FIRST_GLYPH is c.
constexpr int FIRST_GLYPH = '!';
constexpr int LAST_GLYPH = '~';
// The range from 33 to 126 needs 94 entries. One left out or added would shift the glyph of every
// later character, so the count is checked here; two entries swapped would still pass.
static_assert(std::size(GLYPHS) == LAST_GLYPH - FIRST_GLYPH + 1);

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Every move or draw becomes one byte, so counting the letters gives the encoded length without
// parsing the numbers. "M3,0 D3,1 M3,3 D3,8" counts 4.
constexpr std::size_t count_codes(std::string_view glyph) {
  std::size_t n = 0;
  for (char c : glyph) n += (c == 'M' || c == 'D');
  return n;
}

// This sum has to be known before anything is encoded, because it is the size of the strokes array
// in Table.
constexpr std::size_t total_codes() {
  std::size_t n = 0;
  for (std::string_view glyph : GLYPHS) n += count_codes(glyph);
  return n;
}

// The glyphs are packed end to end in strokes with no separators or lengths; index alone tells
// where one stops and the next begins.
struct Table {
  // For a character c that has a glyph, its strokes run from index[c] up to but not including
  // index[c + 1]. The offsets pass 255 within the capital letters, so a byte would be too small
  // for them.
  std::array<uint16_t, 128> index{};
  // Each byte holds one pen movement: the pen flag, x from bit 4 up, and y + 3 in the low four
  // bits.
  std::array<uint8_t, total_codes()> strokes{};
};

// A malformed glyph throws, which stops the compilation of the table.
constexpr std::size_t encode(std::string_view glyph, uint8_t* out) {
  // n counts the codes written and i is the reading position. One code is written for each M or D,
  // the same letters count_codes counts, so the glyph exactly fills the room reserved for it.
  std::size_t n = 0, i = 0;
  while (i < glyph.size()) {
    // Spaces are skipped only here, between codes. One inside a code, as in "M3, 0", fails the
    // checks below.
    if (glyph[i] == ' ') {
      ++i;
      continue;
    }
    const char pen = glyph[i++];
    // While n is 0 only M is accepted. A glyph therefore sets its own starting point and never
    // draws a line from where the previous character left the pen.
    if (pen != 'M' && (pen != 'D' || n == 0)) throw "a glyph starts with a move; then M or D";
    // x is a single digit without a sign; a second digit would be met where the comma must stand.
    if (i >= glyph.size() || !is_digit(glyph[i])) throw "x expected";
    const int x = glyph[i++] - '0';
    if (i >= glyph.size() || glyph[i++] != ',') throw "comma expected";
    // Only y may carry a minus sign, for strokes that go below the baseline, such as the tail of
    // "g" at -3.
    const bool negative = i < glyph.size() && glyph[i] == '-';
    if (negative) ++i;
    if (i >= glyph.size() || !is_digit(glyph[i])) throw "y expected";
    // y is gathered digit by digit because it may go up to 12, which takes two of them.
    int y = 0;
    while (i < glyph.size() && is_digit(glyph[i])) y = y * 10 + (glyph[i++] - '0');
    if (negative) y = -y;
    // x 7 is the space between characters.
    if (x > 6 || y < -3 || y > 12) throw "point outside the cell";
    // Adding 3 moves y from -3..12 to 0..15, which just fills the low four bits, and x up to 6
    // stays within bits 4 to 6. "M3,0" becomes 0x33, and "D3,1" becomes 0x34 with the pen flag
    // added. Widening the range check above would let the fields run into each other.
    out[n++] = uint8_t((pen == 'D' ? STROKE_PEN_DOWN : 0) | x << 4 | (y + 3));
  }
  // The caller advances its offset by this count, so the next glyph starts right after this one.
  return n;
}

// One pass fills both arrays, with at as the running offset into strokes.
constexpr Table build() {
  Table table;
  std::size_t at = 0;
  for (int c = 0; c < 128; ++c) {
    // The offset is stored before the glyph is encoded, so it marks the glyph's start and also the
    // end of the one before. "!" starts at 0 and has 4 codes, so index['"'] is 4 and index['#'] is
    // 8. Characters below "!" get 0, and 127 gets the total, which is where "~" ends.
    table.index[c] = uint16_t(at);
    if (c >= FIRST_GLYPH && c <= LAST_GLYPH) at += encode(GLYPHS[c - FIRST_GLYPH], table.strokes.data() + at);
  }
  return table;
}

// Being constexpr, the table is built during compilation, which is what turns a throw in encode
// into a compile error. It lives as long as the program, so the spans handed out below stay valid.
constexpr Table TABLE = build();

}  // namespace

// All 128 offsets are returned, including those of characters without a glyph; they count from the
// start of stroke_font_strokes().
std::span<const uint16_t> stroke_font_index() { return TABLE.index; }

// The bytes of all glyphs in character order, which can be told apart only with the index.
std::span<const uint8_t> stroke_font_strokes() { return TABLE.strokes; }

// A view into the shared table, not a copy. For '"' it begins at offset 4 and holds 8 - 4 = 4
// codes.
std::span<const uint8_t> glyph_strokes(unsigned char c) {
  // Space, control characters and everything above "~" give an empty span. The test also keeps c +
  // 1 at 127 or less, inside the index; codes from 128 up would otherwise read past it.
  if (c < FIRST_GLYPH || c > LAST_GLYPH) return {};
  return stroke_font_strokes().subspan(TABLE.index[c], TABLE.index[c + 1] - TABLE.index[c]);
}

}  // namespace pictor
