// The table of element kinds, in the order of their types.
#include "kinds/kind_support.hpp"

namespace pictor {

const ElementKind* element_kind(int16_t type) {
  static const ElementKind* const kinds[] = {&marker_kind, &line_kind,    &circle_kind, &arc_kind,
                                             &rect_kind,   &ellipse_kind, &arrow_kind,  &polyline_kind,
                                             &bezier_kind, &bspline_kind, &text_kind,   &ref_kind};
  static_assert(std::size(kinds) == REF + 1);
  return type >= 0 && type < int16_t(std::size(kinds)) ? kinds[type] : nullptr;
}

}  // namespace pictor
