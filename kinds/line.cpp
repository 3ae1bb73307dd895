// Lines: a segment between two ends.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind line_kind = {
    .name = "Line",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.line.x1, b.line.y1, b.line.x2, b.line.y2});
        },
    .valid = [](const ElementBody& b) { return b.line.x1 != b.line.x2 || b.line.y1 != b.line.y2; },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          x.world.take(e.line.x1, e.line.y1);
          x.world.take(e.line.x2, e.line.y2);
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          draw_segment({e.line.x1, e.line.y1}, {e.line.x2, e.line.y2});
        },
    .only_chords = always,
    .may_meet =
        [](const ElementBody& b, const Box& box) {
          return segment_meets({b.line.x1, b.line.y1}, {b.line.x2, b.line.y2}, box);
        },
    .hit =
        [](const ElementBody& b, bool) {
          return hit_segment({b.line.x1, b.line.y1}, {b.line.x2, b.line.y2});
        },
    .transform =
        [](ElementBody& b, const Transform& m, double, double) {
          map_point(b.line.x1, b.line.y1, m);
          map_point(b.line.x2, b.line.y2, m);
        },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Line        %lf    %lf    %lf    %lf\n\n", e.line.x1, e.line.y1, e.line.x2,
                       e.line.y2);
        },
};

}  // namespace pictor
