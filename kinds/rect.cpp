// Rectangles: a centre, a length and a width along its own axes, rounded corners, an angle.
#include "kinds/kind_support.hpp"

namespace pictor {

// Entry for rectangles, whose outline is kept as a centre, two sizes, a corner radius and an angle
// rather than as corner points. The extent and the transform therefore work from these values: the
// extent turns half sizes about the centre, and the transform updates each value separately.
const ElementKind rect_kind = {
    .name = "Rect",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.rect.x, b.rect.y, b.rect.length, b.rect.rect_width, b.rect.corner_radius, b.rect.angle});
        },
    .valid =
        [](const ElementBody& b) { return b.rect.length > 0 && b.rect.rect_width > 0 && b.rect.corner_radius >= 0; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          // Corner centres that pass each other put the outline beyond half the length.
          const double rc = std::fabs(e.rect.corner_radius);
          // With length 10 and radius 2 this gives |5 - 2| + 2 = 5, the plain half length; with
          // radius 8 it gives |5 - 8| + 8 = 11.
          const double hx = std::fabs(e.rect.length / 2.0 - rc) + rc;
          const double hy = std::fabs(e.rect.rect_width / 2.0 - rc) + rc;
          take_turned(x.world, e.rect.x, e.rect.y, hx, hy, e.rect.angle);
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_rectangle({e.rect.x, e.rect.y}, e.rect.length, e.rect.rect_width, e.rect.corner_radius, e.rect.angle);
        },
    .only_chords = always,
    .hit = hit_by_outline,
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double angle) {
          // Only the centre goes through the matrix. The sizes take the single scale factor and
          // the angle is added, so the result is still a rectangle.
          map_point(b.rect.x, b.rect.y, m);
          b.rect.length *= scale;
          b.rect.rect_width *= scale;
          b.rect.corner_radius *= scale;
          b.rect.angle += angle;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Rect        %lf    %lf    %lf    %lf    %lf    %lf\n\n", e.rect.x, e.rect.y,
                       e.rect.length, e.rect.rect_width, e.rect.corner_radius, e.rect.angle);
        },
};

}  // namespace pictor
