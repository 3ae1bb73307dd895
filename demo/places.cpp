// The places of qv's screen by the names a person reads there, for scripts that click on them
// whatever the adapter.
#include <cstdio>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

bool screen_place(const std::string& name, double& ndc_x, double& ndc_y) {
  Point ndc{};
  double x = 0, y = 0;
  char end = 0;
  if (std::sscanf(name.c_str(), "drawing %lf %lf %c", &x, &y, &end) == 2) {
    // A point the drawing area does not show would land on whatever lies beside it.
    const Window w = window_of(GRAPHIC_VIEW);
    if (!(x >= w.min.x && x <= w.max.x && y >= w.min.y && y <= w.max.y)) return false;
    ndc = ndc_of(GRAPHIC_VIEW, {x, y});
  } else if (!menu_place(name, ndc)) {
    return false;
  }
  ndc_x = ndc.x;
  ndc_y = ndc.y;
  return true;
}

}  // namespace qv::demo
