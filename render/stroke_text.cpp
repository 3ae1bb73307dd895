// Text drawn with the stroke font, so that it scales and turns with the drawing.
#include <cmath>

#include "render/chords.hpp"
#include "render/render.hpp"
#include "render/stroke_font.hpp"

namespace pictor {

void render_stroke_text(const Point& o, const char* text, double height, double width, double angle) {
  const double sx = width / 8, sy = height / 8;
  normalize_angle(angle);
  const auto [co, si] = cos_sin(angle);
  if (text[0] == '\0') return;
  const Point advance{width * co, width * si};
  Point origin = o;
  Point previous = o;  // every glyph starts with a move, so this is never drawn from
  // Codes above 127 have no glyph; read as unsigned they stay out of the index.
  for (const char* s = text; *s != '\0'; ++s) {
    for (uint8_t v : glyph_strokes(static_cast<unsigned char>(*s))) {
      const double dx = double((v >> 4) & 7) * sx;
      const double dy = double((v & 15) - 3) * sy;
      const Point q = angle == 0 ? Point{origin.x + dx, origin.y + dy}
                                 : Point{double(origin.x + double(dx) * co - double(dy) * si),
                                         double(origin.y + double(dx) * si + double(dy) * co)};
      if (v & STROKE_PEN_DOWN) draw_segment(previous, q);
      previous = q;
    }
    origin = {origin.x + advance.x, origin.y + advance.y};
  }
}

}  // namespace pictor
