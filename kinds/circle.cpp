// Circles: a centre and a radius.
#include "kinds/kind_support.hpp"
#include "render/chords.hpp"

namespace pictor {

const ElementKind circle_kind = {
    .name = "Circle",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.circle.x, b.circle.y, b.circle.radius});
        },
    .valid = [](const ElementBody& b) { return b.circle.radius > 0; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          take_around(x.world, e.circle.x, e.circle.y, std::fabs(e.circle.radius), std::fabs(e.circle.radius));
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_arc({e.circle.x, e.circle.y}, e.circle.radius, 0, 360);
        },
    .only_chords = always,
    .may_meet =
        [](const ElementBody& b, const Box& box) {
          const double r = b.circle.radius;
          return ring_meets({b.circle.x, b.circle.y}, chords_inner_radius(view_scale(), r, 360), std::fabs(r), box);
        },
    .hit =
        [](const ElementBody& b, bool) {
          return hit_circle({b.circle.x, b.circle.y}, b.circle.radius);
        },
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double) {
          map_point(b.circle.x, b.circle.y, m);
          b.circle.radius *= scale;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Circle      %lf    %lf    %lf\n\n", e.circle.x, e.circle.y, e.circle.radius);
        },
};

}  // namespace pictor
