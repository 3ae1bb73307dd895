// B-splines: a uniform cubic spline of at least four control points.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind bspline_kind = {
    .name = "Bspline",
    .element_class = CLASS_GEOMETRY,
    .finite = curve_finite,
    .valid =
        [](const ElementBody& b) { return b.curve.points && b.curve.count >= 4 && b.curve.count <= MAX_POINT_COUNT; },
    .extent = curve_extent,
    .draw = [](ElementBody& e, bool) { render_bspline(e.curve.count, e.curve.points); },
    .only_chords = always,
    .hit = hit_by_outline,
    .transform = curve_transform,
    .dump = [](std::FILE* log, const ElementBody& e) { std::fprintf(log, "      Bspline     %d\n\n", e.curve.count); },
};

}  // namespace pictor
