// Area fill: the outline pixels plotted while a filled element is drawn are captured, and
// the rows between them are filled at the end.
#include <algorithm>
#include <cstdlib>

#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"

namespace pictor {

namespace {

// Outlines longer than the array keep the points held so far; the rest are dropped.
bool append_fill_point(const DevicePoint& p) {
  if (driver_state().fill_count >= FILL_CAPACITY - 1) return false;
  driver_state().fill_points[++driver_state().fill_count] = p;
  return true;
}

}  // namespace

void device_begin_fill(int16_t edge_x) {
  driver_state().fill_capturing = true;
  driver_state().fill_count = 0;
  driver_state().fill_points[0] = {-1, -1};
  driver_state().fill_last = {-1, -1};
  driver_state().fill_skip_row = -1;
  driver_state().fill_edge_x = edge_x;
}

void record_fill_point(const DevicePoint& p) {
  DriverState& d = driver_state();
  if (p.y == d.fill_last.y) {
    if (std::abs(p.x - d.fill_last.x) > 1) append_fill_point(p);
  } else {
    if (d.fill_count > 0) {
      // The outline turned back on the row of the last point: that point is taken out.
      if (d.fill_count > 1 && (d.fill_points[d.fill_count - 1].y == p.y || p.y == d.fill_skip_row)) {
        d.fill_skip_row = d.fill_points[d.fill_count].y;
        --d.fill_count;
      }
      fill_gap_rows(p);
    }
    append_fill_point(p);
  }
  d.fill_last = p;
}

void fill_gap_rows(const DevicePoint& p) {
  const DevicePoint last = driver_state().fill_last;
  int d = last.y - p.y;
  if (d >= -1 && d <= 1) return;
  const int s = d > 0 ? 1 : -1;
  int16_t column = d > 0 ? last.x : p.x;
  if (p.x == driver_state().fill_edge_x || last.x == driver_state().fill_edge_x) column = driver_state().fill_edge_x;
  if (p.x != last.x) d += s;
  for (int k = s; k != d; k += s)
    if (!append_fill_point({column, static_cast<int16_t>(p.y + k)})) return;
}

void device_end_fill() {
  DriverState& d = driver_state();
  d.fill_capturing = false;
  if (d.fill_count < 2) return;
  fill_gap_rows(d.fill_points[1]);
  if (d.fill_points[d.fill_count - 1].y != d.fill_points[2].y) --d.fill_count;
  // The sentinel stays first even when outline points lie above the screen.
  std::sort(d.fill_points + 1, d.fill_points + d.fill_count + 1, [](const DevicePoint& a, const DevicePoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });

  const int16_t value = map_color(drawing_state().line_color);
  load_color(value);
  for (int i = 1; i < d.fill_count;) {
    if (d.fill_points[i].y == d.fill_points[i + 1].y) {
      fill_span(d.fill_points[i].y, d.fill_points[i].x, d.fill_points[i + 1].x, value);
      i += 2;
    } else {
      ++i;
    }
  }
}

}  // namespace pictor
