// Arcs: a part of a circle from a start angle through a sweep.
#include "kinds/kind_support.hpp"
#include "render/chords.hpp"

namespace pictor {

const ElementKind arc_kind = {
    .name = "Arc",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.arc.x, b.arc.y, b.arc.radius, b.arc.start_angle, b.arc.sweep_angle});
        },
    .valid = [](const ElementBody& b) { return b.arc.radius > 0; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          take_around(x.world, e.arc.x, e.arc.y, std::fabs(e.arc.radius), std::fabs(e.arc.radius));
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_arc({e.arc.x, e.arc.y}, e.arc.radius, e.arc.start_angle, e.arc.sweep_angle);
        },
    .only_chords = always,
    .may_meet =
        [](const ElementBody& b, const Box& box) {
          const double r = b.arc.radius;
          const double inner = chords_inner_radius(view_scale(), r, std::fabs(b.arc.sweep_angle));
          return ring_meets({b.arc.x, b.arc.y}, inner, std::fabs(r), box);
        },
    .hit =
        [](const ElementBody& b, bool) {
          return hit_arc({b.arc.x, b.arc.y}, b.arc.radius, b.arc.start_angle, b.arc.sweep_angle);
        },
    .transform =
        [](ElementBody& b, const Transform& m, double scale, double angle) {
          map_point(b.arc.x, b.arc.y, m);
          b.arc.radius *= scale;
          b.arc.start_angle += angle;
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Arc         %lf    %lf    %lf    %lf    %lf\n\n", e.arc.x, e.arc.y, e.arc.radius,
                       e.arc.start_angle, e.arc.sweep_angle);
        },
};

}  // namespace pictor
