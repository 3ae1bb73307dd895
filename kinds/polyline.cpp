// Polylines: points joined in order, open or closed, a marker at each.
#include "kinds/kind_support.hpp"

namespace pictor {

// Entry through which the rest of the program handles polylines: it checks them, measures them,
// draws them, moves them and logs them. Its functions work on the polyline member of an element
// body and reach the points through a count and a pointer, so moving one rewrites its points in
// place. The marker decides more than looks: it widens the extent and settles whether the drawing
// consists of chords only.
const ElementKind polyline_kind = {
    .name = "Polyline",
    .element_class = CLASS_GEOMETRY,
    .finite = [](const ElementBody& b) { return all_finite(b.polyline.count, b.polyline.points); },
    .valid =
        [](const ElementBody& b) {
          // The pointer is tested first, and both ends of the count range are inclusive: 2 points
          // pass, 1 does not.
          return b.polyline.points && b.polyline.count >= 2 && b.polyline.count <= MAX_POINT_COUNT &&
                 valid_marker(b.polyline.marker);
        },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          take_points(x.world, e.polyline.count, e.polyline.points);
          // Markers reach past the points they sit on, so the points alone would give too small an
          // extent.
          if (draws_marker(e.polyline.marker)) take_markers(x, e.polyline.count, e.polyline.points);
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_polyline(e.polyline.marker, e.polyline.closed, e.interior, e.polyline.count, e.polyline.points);
        },
    // Vertex markers change the style.
    .only_chords = [](const ElementBody& b) { return b.polyline.marker == MARKER_NONE; },
    .hit = hit_by_outline,
    .transform = [](ElementBody& b, const Transform& m, double,
                    double) { map_points(b.polyline.count, b.polyline.points, m); },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          // Logs the marker and the number of points, not the points themselves.
          std::fprintf(log, "      Polyline    %d    %d\n\n", e.polyline.marker, e.polyline.count);
        },
};

}  // namespace pictor
