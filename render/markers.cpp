// Markers: small symbols of a fixed size on the screen, whatever the zoom.
#include "driver/device.hpp"
#include "render/chords.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

// Each stroke reaches h to either side of p, so it is 2h long in world units.
void plus(const Point& p, double h) {
  draw_segment({p.x, p.y - h}, {p.x, p.y + h});
  draw_segment({p.x - h, p.y}, {p.x + h, p.y});
}

}  // namespace

void render_marker(int16_t kind, const Point& p) {
  // A kind outside this range draws nothing, so a new one must fall within it.
  if (kind < MARKER_PLUS || kind > MARKER_DISC) return;
  // Multiplying by the view's world units per normalized unit cancels the zoom: at a view scale of
  // 100, h is 0.8 and g 0.6.
  const double h = double(view_scale() * 0.008);
  const double g = 0.75 * h;
  switch (kind) {
    case MARKER_PLUS:
      plus(p, h);
      break;
    case MARKER_STAR:
      plus(p, h);
      // The diagonals reach g times the square root of 2, about 1.06 h, nearly matching the
      // upright strokes.
      draw_segment({p.x - g, p.y - g}, {p.x + g, p.y + g});
      draw_segment({p.x - g, p.y + g}, {p.x + g, p.y - g});
      break;
    case MARKER_CIRCLE_PLUS:
      plus(p, h);
      render_arc(p, g, 0, 360);
      break;
    case MARKER_BOX:
      device_begin_fill(renderer_state().current_view->device_x0);
      render_rectangle(p, h, 1.25 * h, 0, 0);
      device_end_fill();
      break;
    case MARKER_DISC:
      device_begin_fill(renderer_state().current_view->device_x0);
      render_arc(p, g, 0, 360);
      device_end_fill();
      break;
  }
}

}  // namespace pictor
