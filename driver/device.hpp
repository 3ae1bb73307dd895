// The display driver: adapter set-up and conversions, raster output and the bitmap font,
// device input and echo.
#pragma once
#include <cstdint>

#include "qv/device_types.hpp"
#include "qv/pictor_types.hpp"

namespace pictor {

// Adapter set-up, modes and colour map.
AdapterType detect_adapter();
void device_open();
void device_close();
const DeviceInfo& device_info();
AdapterType device_adapter();
bool device_mouse_present();
int16_t map_color(int16_t index);  // through color_map; indices are taken modulo 16

DevicePoint ndc_to_device(const Point& p);
void ndc_box_to_device(const Point& a, const Point& b, DevicePoint& top_left, DevicePoint& bottom_right);
Point device_to_ndc(const DevicePoint& p);
DevicePoint world_to_device(const Point& w);
// The current view transform as world_to_device applies it, taken once for many points.
struct DeviceMapping {
  double window_min_x, window_min_y, x_scale, y_scale;
  int max_y, device_x0, device_y0;
  DevicePoint map(const Point& w) const;
};
DeviceMapping device_mapping();

// Raster output.
void device_set_line_color(int16_t index);
void device_set_text_color(int16_t index);
void device_set_line_style(int16_t style);
void device_set_line_width(int16_t width);
// The dash pattern of a style: one bit a pixel step, bit 31 first, 1 drawn.
uint32_t line_style_pattern(int16_t style);
// Pixels across a line of that width.
int line_thickness(int16_t width);
// The lowest colour index that shows as the pixel's value in the adapter's memory; the caller
// has tested that it is on the screen.
int16_t device_color_index_at(const DevicePoint& p);
void device_plot(const DevicePoint& p, int16_t value, bool xor_mode);
void device_line(const DevicePoint& start, const DevicePoint& end);
// The lines from each point to the next, each drawn as device_line draws it.
void device_polyline(const DevicePoint* points, int count);
// Single pixels in the colour (through the colour map), where the screen and the clip box hold them.
void device_dots(const DevicePoint* dots, int count, int16_t color);
void device_fill_rectangle(const Point& lower_left, const Point& upper_right, int16_t color, int16_t frame);
// The pixels from top_left to bottom_right, edges included, in the colour (as the rectangle fill).
void device_fill_pixels(const DevicePoint& top_left, const DevicePoint& bottom_right, int16_t color);
// The frame that a fill of that colour draws, alone: one pixel wide along the box's edges,
// white (index 1) round colour index 0 and black (index 0) round any other.
void device_frame(const Point& lower_left, const Point& upper_right, int16_t color);
// Until device_unclip, lines, texts and fills write only the pixels from min to max, inclusive.
void device_clip(const DevicePoint& min, const DevicePoint& max);
void device_unclip();
void device_text(const DevicePoint& p, const char* text, const Point& clip_min, const Point& clip_max);
// Pixels from top_left to bottom_right, both included; none until a box is taken.
struct PixelBox {
  DevicePoint top_left{INT16_MAX, INT16_MAX};
  DevicePoint bottom_right{INT16_MIN, INT16_MIN};
  bool empty() const { return top_left.x > bottom_right.x || top_left.y > bottom_right.y; }
  void take(const PixelBox& b);
};
// The character cells a text of the bitmap font covers, drawn at p.
PixelBox text_box(const DevicePoint& p, const char* text);
void device_begin_fill(int16_t edge_x);
void device_end_fill();
// While a fill captures, the outline from corner to (corner.x, opposite.y) to opposite to
// (opposite.x, corner.y) and back, with its inside, written row by row without the capture;
// false, with nothing drawn, where the capture could give other pixels.
bool device_fill_outlined_box(const DevicePoint& corner, const DevicePoint& opposite);

// Device input and echo.
// Told where the cursor is on every pass while a request for a point waits, and that it ended.
class PointerWatch {
 public:
  virtual ~PointerWatch() = default;
  // free_from_x: the first pixel right of the prompt and the typed text.
  virtual void moved(const DevicePoint& cursor, int free_from_x) = 0;
  virtual void ended() = 0;
};
// With a mouse, a turn of its wheel while nothing is typed ends the request as WHEEL (the
// NDC point and the steps). With keys, a key answers KEY at once: any key without text, else
// Ctrl with a letter.
// It waits until `deadline` on the machine's clock in milliseconds (NO_DEADLINE: for ever), and
// gives up at once when nothing queued can answer and no input can come any more.
enum class WaitEnd { answered, time_up, no_input };
constexpr int64_t NO_DEADLINE = INT64_MAX;
// The prompt and the typed text are erased in the erase colour over whatever they were drawn on;
// `erased`, when given, receives the box of the screen they covered.
WaitEnd device_request(bool locator, bool text, const Point& prompt_position, int16_t prompt_color,
                       int16_t erase_color, const char* prompt, InputResponse& response,
                       PointerWatch* watch = nullptr, bool keys = false, int64_t deadline = NO_DEADLINE,
                       PixelBox* erased = nullptr);
// Flips the pixels of a bitmap (rows of 16, the leftmost pixel in the top bit) by the value,
// within clip: drawn twice, it leaves the screen as it was.
void device_xor_bitmap(const DevicePoint& top_left, const uint16_t* rows, int height, int16_t value,
                       const PixelBox& clip);
void show_cursor();
void hide_cursor();
void draw_cursor();
bool poll_mouse(DevicePoint& p);
void device_bell();

}  // namespace pictor
