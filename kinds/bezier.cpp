// Bezier curves: one cubic piece of four control points.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind bezier_kind = {
    .name = "Bezier",
    .element_class = CLASS_GEOMETRY,
    .finite = curve_finite,
    .valid = [](const ElementBody& b) { return b.curve.points && b.curve.count == 4; },
    .extent = curve_extent,
    .draw = [](ElementBody& e, bool) { render_bezier(e.curve.count, e.curve.points); },
    .only_chords = always,
    .hit = hit_by_outline,
    .transform = curve_transform,
    .dump = [](std::FILE* log, const ElementBody& e) { std::fprintf(log, "      Bezier      %d\n\n", e.curve.count); },
};

}  // namespace pictor
