// Ellipses: a centre, two radii along its own axes, an angle.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind ellipse_kind = {
    .name = "Ellipse",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.ellipse.x, b.ellipse.y, b.ellipse.x_radius, b.ellipse.y_radius, b.ellipse.angle});
        },
    .valid = [](const ElementBody& b) { return b.ellipse.x_radius > 0 && b.ellipse.y_radius > 0; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          const double rx = e.ellipse.x_radius, ry = e.ellipse.y_radius;
          const auto [c, s] = cos_sin(e.ellipse.angle);
          take_around(x.world, e.ellipse.x, e.ellipse.y, std::hypot(rx * c, ry * s), std::hypot(rx * s, ry * c));
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_ellipse({e.ellipse.x, e.ellipse.y}, e.ellipse.x_radius, e.ellipse.y_radius, e.ellipse.angle);
        },
    .only_chords = always,
    .hit = hit_by_outline,
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double angle) {
          map_point(b.ellipse.x, b.ellipse.y, m);
          b.ellipse.x_radius *= scale;
          b.ellipse.y_radius *= scale;
          b.ellipse.angle += angle;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Ellipse     %lf    %lf    %lf    %lf    %lf\n\n", e.ellipse.x, e.ellipse.y,
                       e.ellipse.x_radius, e.ellipse.y_radius, e.ellipse.angle);
        },
};

}  // namespace pictor
