// What the driver keeps of one instance: the adapter, the colour map, the cursor, the dash
// pattern and the outline an area fill captures.
#pragma once
#include <cstdint>

#include "driver/device.hpp"
#include "qv/pictor.hpp"

namespace pictor {

constexpr int FILL_CAPACITY = 2000;  // entry 0 is the sentinel
constexpr int16_t INITIAL_CURSOR_STEP = 10;

struct DriverState {
  AdapterType adapter = ADAPTER_NONE;
  int16_t saved_mode = 0;
  int16_t color_map[16] = {};
  bool mouse_present = false;
  DevicePoint cursor_position{0, 0};
  int16_t cursor_step = INITIAL_CURSOR_STEP;
  DeviceInfo info{};

  // Dash pattern: the bit the next pixel step tests, and where the last line ended.
  uint32_t pattern_mask = 0;
  DevicePoint last_line_end{-1, -1};

  // Area fill: outline pixels captured while a filled element is drawn.
  bool fill_capturing = false;
  DevicePoint fill_points[FILL_CAPACITY] = {};
  int16_t fill_count = 0;
  DevicePoint fill_last{-1, -1};
  int16_t fill_skip_row = -1;
  int16_t fill_edge_x = 0;

  // The colour value the graphics controller's set/reset holds, enabled for every plane, as
  // the last drawing left it; -1 while both registers are 0, as the mode set leaves them.
  int16_t loaded_color = -1;

  // While set, only the pixels inside clip_min..clip_max (inclusive) are written.
  bool clipping = false;
  DevicePoint clip_min{0, 0};
  DevicePoint clip_max{0, 0};
};

// The driver record of the instance the calling thread acts on: bound when it becomes
// current, or found by the thread's first call.
extern thread_local constinit DriverState* bound_driver;
inline DriverState& driver_state() { return bound_driver ? *bound_driver : (current_instance(), *bound_driver); }

}  // namespace pictor
