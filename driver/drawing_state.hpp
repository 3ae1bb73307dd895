// The renderer's drawing state that the driver reads and its setters write: the current
// view transform and the current device attributes.
#pragma once
#include <cstdint>

#include "qv/pictor.hpp"

namespace pictor {

struct DrawingState {
  // Window lower-left corner, pixels per world unit, and the viewport's pixel origin
  // (left column; distance of the bottom edge above the bottom row).
  double window_min_x = 0;
  double window_min_y = 0;
  double x_scale = 0;
  double y_scale = 0;
  int16_t device_x0 = 0;
  int16_t device_y0 = 0;
  // Both colour setters write both colours, so they are always equal.
  int16_t line_color = 0;
  int16_t text_color = 0;
  int16_t line_style = 0;
  int16_t line_width = 1;
};

// The drawing state of the instance the calling thread acts on: bound when it becomes
// current, or found by the thread's first call.
extern thread_local constinit DrawingState* bound_drawing;
inline DrawingState& drawing_state() { return bound_drawing ? *bound_drawing : (current_instance(), *bound_drawing); }

}  // namespace pictor
