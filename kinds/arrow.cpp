// Arrows: a head from its tip, of a height and a width, at an angle.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind arrow_kind = {
    .name = "Arrow",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.arrow.x, b.arrow.y, b.arrow.arrow_height, b.arrow.arrow_width, b.arrow.angle});
        },
    .valid = [](const ElementBody& b) { return b.arrow.arrow_height > 0 && b.arrow.arrow_width > 0; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          const double r = std::hypot(double{e.arrow.arrow_height}, e.arrow.arrow_width / 2.0);
          take_around(x.world, e.arrow.x, e.arrow.y, r, r);
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_arrow({e.arrow.x, e.arrow.y}, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle);
        },
    .only_chords = always,
    .hit = hit_by_outline,
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double angle) {
          map_point(b.arrow.x, b.arrow.y, m);
          b.arrow.arrow_height *= scale;
          b.arrow.arrow_width *= scale;
          b.arrow.angle += angle;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Arrow       %lf    %lf    %lf    %lf    %lf\n\n", e.arrow.x, e.arrow.y,
                       e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle);
        },
};

}  // namespace pictor
