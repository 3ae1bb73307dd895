// The table of element kinds, in the order of their types.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind* const element_kinds[] = {
    &marker_kind, &line_kind,     &circle_kind, &arc_kind,     &rect_kind, &ellipse_kind,
    &arrow_kind,  &polyline_kind, &bezier_kind, &bspline_kind, &text_kind, &ref_kind,
};
// A kind left out, or one too many, does not compile.
static_assert(std::size(element_kinds) == KIND_COUNT);

}  // namespace pictor
