// Texts: characters at a position, in the bitmap font (mode 0) or the stroke font (mode 1).
#include "kinds/kind_support.hpp"

namespace pictor {

// Entry for texts, where the mode picks between two fonts that behave differently. Stroke text has
// a height, width and angle that follow a transform, while bitmap text only has its position
// moved. Extent, drawing, hit testing and the chords test all depend on that difference.
const ElementKind text_kind = {
    .name = "Text",
    .element_class = CLASS_NOTE,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.text.x, b.text.y, b.text.text_height, b.text.text_width, b.text.angle});
        },
    .valid =
        [](const ElementBody& b) {
          // The text needs a NUL within its buffer, since the dump prints it with %s. A height of
          // 0 passes except in mode 1; a width of 0 passes in either mode.
          return has_nul(b.text.text, TEXT_SIZE) && b.text.text_height >= 0 && b.text.text_width >= 0 &&
                 (b.text.text_mode != 1 || b.text.text_height != 0);
        },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          // Stroke text adds to the world part alone, while bitmap text is handed the whole
          // Extent.
          if (e.text.text_mode == 1) take_stroke_text(x.world, e.text);
          else take_bitmap_text(x, e.text);
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          if (e.text.text_mode == 0) return draw_bitmap_text(e);
          render_stroke_text({e.text.x, e.text.y}, e.text.text, e.text.text_height, e.text.text_width, e.text.angle);
        },
    // The bitmap font is drawn as glyphs.
    .only_chords = [](const ElementBody& b) { return b.text.text_mode != 0; },
    .hit = hit_text,
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double angle) {
          map_point(b.text.x, b.text.y, m);
          // A bitmap text keeps its size and stays level.
          if (b.text.text_mode != 1) return;
          b.text.text_height *= scale;
          b.text.text_width *= scale;
          b.text.angle += angle;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Text        %lf    %lf    %lf    %lf    %lf\n", e.text.x, e.text.y,
                       e.text.text_height, e.text.text_width, e.text.angle);
          std::fprintf(log, "                  %s\n\n", e.text.text);
        },
};

}  // namespace pictor
