// Markers: a symbol of a fixed size on the screen at a point.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind marker_kind = {
    .name = "Marker",
    .element_class = CLASS_GEOMETRY,
    .finite =
        [](const ElementBody& b) {
          return all_finite({b.marker.x, b.marker.y});
        },
    .valid = [](const ElementBody& b) { return valid_marker(b.marker.marker); },
    .extent =
        [](const ElementBody& e) {
          Extent x;
          // A marker that draws nothing is still picked at its point.
          x.anchors.take(e.marker.x, e.marker.y);
          if (!draws_marker(e.marker.marker)) {
            pad(x.anchors);
            return x;
          }
          x.reach = marker_reach();
          return finished_extent(x, e);
        },
    .draw =
        [](ElementBody& e, bool) {
          render_marker(e.marker.marker, {e.marker.x, e.marker.y});
        },
    // A box or a disc is filled.
    .only_chords = [](const ElementBody& b) { return b.marker.marker != MARKER_BOX && b.marker.marker != MARKER_DISC; },
    .hit =
        [](const ElementBody& b, bool) {
          return hit_point({b.marker.x, b.marker.y});
        },
    .transform = [](ElementBody& b, const Transform& m, double, double) { map_point(b.marker.x, b.marker.y, m); },
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          std::fprintf(log, "      Marker      %d    %lf    %lf\n\n", e.marker.marker, e.marker.x, e.marker.y);
        },
};

}  // namespace pictor
