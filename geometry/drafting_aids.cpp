// The drafting aids of a point taken with the mouse: the nearest point of a grid, and the
// point held horizontal or vertical from the last one.
#include <cmath>

#include "qv/sextan.hpp"

namespace sextan {

namespace {

// k spacings. A spacing of a few decimals is that decimal, so k of them is the decimal k times
// as large (3 of 0.1 give 0.3 as typed, not 3 × 0.1); other spacings are multiplied out.
double multiple(double k, double spacing) {
  double scale = 1;
  for (int digits = 0; digits <= 15; ++digits, scale *= 10) {
    const double units = std::round(spacing * scale);
    // Whole numbers below 2^53 multiply exactly; the one division then rounds once.
    if (units / scale == spacing && std::fabs(k * units) < 0x1p53) return k * units / scale;
  }
  return k * spacing;
}

// The grid coordinate nearest v; +0 rather than -0.
double nearest_multiple(double v, double spacing) { return multiple(std::round(v / spacing), spacing) + 0.0; }

}  // namespace

int16_t nearest_grid_point(const Point& p, double spacing, Point& out) {
  if (!(spacing > 0) || !std::isfinite(spacing) || !qv::finite(p)) return 0;
  const Point grid{nearest_multiple(p.x, spacing), nearest_multiple(p.y, spacing)};
  if (!qv::finite(grid)) return 0;
  out = grid;
  return 1;
}

void ortho_point(const Point& from, const Point& p, Point& out) {
  out = std::fabs(p.y - from.y) <= std::fabs(p.x - from.x) ? Point{p.x, from.y} : Point{from.x, p.y};
}

}  // namespace sextan
