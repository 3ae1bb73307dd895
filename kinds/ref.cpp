// References: another structure placed by a transform.
#include "kinds/kind_support.hpp"

namespace pictor {

// Entry for elements that stand for another structure, found by name and placed by a transform. It
// holds no geometry: extent and drawing are both derived from the named structure, so they follow
// whatever that name finds at the time of the call. Validity rests on the name being terminated,
// because the other functions pass it on as a C string.
const ElementKind ref_kind = {
    .name = "Ref",
    .element_class = CLASS_REFERENCE,
    .finite =
        [](const ElementBody& b) {
          const Transform& m = b.ref.transform;
          return all_finite({m.m00, m.m01, m.m10, m.m11, m.m20, m.m21});
        },
    .valid = [](const ElementBody& b) { return has_nul(b.ref.ref_name, NAME_SIZE); },
    .extent =
        [](const ElementBody& e) {
          // The name is looked up on every call. One that finds nothing yields a default Extent
          // instead of an error.
          const Structure* placed = find_structure(e.ref.ref_name);
          return placed ? placed_extent(structure_extent(placed), e.ref.transform) : Extent{};
        },
    .draw = [](ElementBody& e, bool normal) { draw_referenced_structure(e.ref.ref_name, e.ref.transform, normal); },
    .only_chords = [](const ElementBody&) { return false; },
    .hit = hit_placed,
    // Its placement is composed with the one it is seen under where it is walked.
    .transform = [](ElementBody&, const Transform&, double, double) {},
    .dump =
        [](std::FILE* log, const ElementBody& e) {
          const Transform& m = e.ref.transform;
          std::fprintf(log, "      Ref         %s    (%lf    %lf)\n", e.ref.ref_name, m.m00, m.m01);
          std::fprintf(log, "                        (%lf    %lf)\n", m.m10, m.m11);
          std::fprintf(log, "                        (%lf    %lf)\n\n", m.m20, m.m21);
        },
};

}  // namespace pictor
