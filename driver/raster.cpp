// Pixels, patterned lines, rectangles and the byte-wise spans under them.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"

namespace pictor {

namespace {

constexpr uint16_t GC_INDEX = 0x3CE;
constexpr uint16_t GC_DATA = 0x3CF;
constexpr uint8_t GC_SET_RESET = 0;
constexpr uint8_t GC_ENABLE_SET_RESET = 1;
constexpr uint8_t GC_READ_MAP = 4;
constexpr uint8_t GC_BIT_MASK = 8;

// Read from bit 31 downwards, one bit per pixel step, repeating after 32: 0xF000F000 draws 4
// pixels, skips 12, and does so again.
constexpr uint32_t LINE_STYLE_PATTERNS[8] = {0xFFFFFFFF, 0xF000F000, 0xFF00FF00, 0xFFF0FFF0,
                                             0xFFFFF0F0, 0xFFF0F0F0, 0xC0C0C0C0, 0xFFFF0000};
constexpr uint32_t FIRST_PATTERN_BIT = 0x80000000;
constexpr uint32_t SOLID_PATTERN = 0xFFFFFFFF;

// Even rows lie in the first 8192 bytes and odd rows in the next, 80 bytes a row and 4 pixels a
// byte: x = 10, y = 5 gives 8192 + 2 * 80 + 2 = 8354.
uint16_t cga_offset(int x, int y) { return static_cast<uint16_t>((y % 2) * 8192 + (y / 2) * 80 + x / 4); }

// Sets the pixels under mask in one byte of the planar memory to the loaded colour.
void write_planar_byte(Platform& pc, uint16_t offset, uint8_t mask) { pc.write_planar_masked(offset, mask); }

// Reads the byte first because eight pixels share it; those outside the mask keep their state.
void write_hercules_byte(Platform& pc, uint16_t offset, uint8_t mask, bool on) {
  const uint8_t old = pc.read_video(HERCULES_PAGE0, offset);
  pc.write_video(HERCULES_PAGE0, offset, static_cast<uint8_t>(on ? old | mask : old & ~mask));
}

// One pixel of the screen, by adapter; the caller has tested that it is on the screen.
void set_pixel(Platform& pc, int x, int y, int16_t value, bool xor_mode) {
  switch (driver_state().adapter) {
    case ADAPTER_HERCULES: {
      const uint16_t offset = hercules_offset(x, y);
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      if (xor_mode) {
        if (value != 0)
          pc.write_video(HERCULES_PAGE0, offset, static_cast<uint8_t>(pc.read_video(HERCULES_PAGE0, offset) ^ bit));
      } else {
        write_hercules_byte(pc, offset, bit, value != 0);
      }
      break;
    }
    case ADAPTER_CGA: {
      const uint16_t offset = cga_offset(x, y);
      const int shift = 2 * (3 - x % 4);
      const uint8_t bits = static_cast<uint8_t>((value % 4 + 4) % 4 << shift);
      const uint8_t old = pc.read_video(CGA_SEGMENT, offset);
      const uint8_t cleared = static_cast<uint8_t>(old & ~(3 << shift));
      pc.write_video(CGA_SEGMENT, offset, static_cast<uint8_t>(xor_mode ? old ^ bits : cleared | bits));
      break;
    }
    case ADAPTER_EGA:
    case ADAPTER_VGA:
      write_planar_byte(pc, planar_offset(x, y), static_cast<uint8_t>(0x80 >> (x % 8)));
      break;
    default:
      break;
  }
}

}  // namespace

PixelSink::PixelSink(int16_t value)
    : pc_(platform()),
      value_(value),
      planar_(planar_adapter()),
      byte_wise_(planar_ || driver_state().adapter == ADAPTER_HERCULES),
      capturing_(driver_state().fill_capturing) {
  const DriverState& d = driver_state();
  min_x_ = d.clipping ? std::max<int>(d.clip_min.x, 0) : 0;
  min_y_ = d.clipping ? std::max<int>(d.clip_min.y, 0) : 0;
  max_x_ = d.clipping ? std::min<int>(d.clip_max.x, d.info.max_x) : d.info.max_x;
  max_y_ = d.clipping ? std::min<int>(d.clip_max.y, d.info.max_y) : d.info.max_y;
}

void PixelSink::set_pixel(int x, int y) { pictor::set_pixel(pc_, x, y, value_, false); }

// Bit 7 of bits is the pixel at x, bit 0 the one at x + 7. During a fill capture, and on CGA, the
// pixels go singly through plot; otherwise the pattern is clipped as a whole and split over the
// two bytes it may straddle.
void PixelSink::plot_bits(int x, int y, uint8_t bits) {
  if (capturing_ || !byte_wise_) {
    for (int k = 0; k < 8; ++k)
      if (bits & (0x80 >> k)) plot(x + k, y);
    return;
  }
  if (y < min_y_ || y > max_y_) return;
  const int dropped_left = min_x_ - x;  // columns before the first one kept
  const int kept = max_x_ - x + 1;      // columns up to the last one kept
  if (dropped_left >= 8 || kept <= 0) return;
  // At x = -3 with the limit at 0, three columns drop and the mask is 0x1F; with three columns
  // kept on the right the mask below is 0xE0.
  if (dropped_left > 0) bits &= static_cast<uint8_t>(0xFF >> dropped_left);
  if (kept < 8) bits &= static_cast<uint8_t>(~(0xFF >> kept));
  // The bitwise and gives 0 to 7 for a negative x too: -3 gives 5 and a first column of -8, where
  // the clipped bits leave nothing to write. For x = 13 and bits 0xFF, 0x07 goes to column 8 and
  // 0xF8 to column 16.
  const int shift = x & 7;
  const int first = x - shift;  // the byte's first column, on the screen when its bits are
  if (const uint8_t left = static_cast<uint8_t>(bits >> shift)) add(first, y, left);
  if (const uint8_t right = static_cast<uint8_t>(bits << (8 - shift))) add(first + 8, y, right);
}

namespace {

// The steps i of 0..n where floor(i * a / n), which a walk_line coordinate has moved by then,
// lies in lo..hi, narrowing from..to; n > 0 and a <= n.
void steps_moved_within(int64_t a, int64_t n, int64_t lo, int64_t hi, int& from, int& to) {
  if (hi < lo || hi < 0 || (a == 0 && lo > 0)) {
    to = -1;
    return;
  }
  if (a == 0) return;
  if (lo > 0) from = std::max<int>(from, int((lo * n + a - 1) / a));
  to = std::min<int>(to, int(((hi + 1) * n - 1) / a));
}

// The same along one axis: the coordinate from c steps by step (0, 1 or -1) to stay in lo..hi.
void steps_within(int c, int step, int a, int n, int lo, int hi, int& from, int& to) {
  if (step >= 0) return steps_moved_within(a, n, int64_t{lo} - c, int64_t{hi} - c, from, to);
  steps_moved_within(a, n, int64_t{c} - hi, int64_t{c} - lo, from, to);
}

}  // namespace

void PixelSink::steps_kept(const DevicePoint& start, int adx, int ady, int step_x, int step_y, int n, int across,
                           int& from, int& to) const {
  from = 0;
  to = n;
  if (capturing_) return;
  const bool x_major = adx > ady;
  const int across_x = x_major ? 0 : across, across_y = x_major ? across : 0;
  if (n == 0) {
    const bool kept = start.x >= min_x_ - across_x && start.x <= max_x_ + across_x && start.y >= min_y_ - across_y &&
                      start.y <= max_y_ + across_y;
    to = kept ? 0 : -1;
    return;
  }
  steps_within(start.x, step_x, adx, n, min_x_ - across_x, max_x_ + across_x, from, to);
  steps_within(start.y, step_y, ady, n, min_y_ - across_y, max_y_ + across_y, from, to);
}

void PixelSink::write_hercules_mask() { write_hercules_byte(pc_, static_cast<uint16_t>(offset_), mask_, value_ != 0); }

namespace {

// The pixels across a wide line are plotted only where they lie on the screen.
void plot_line_pixel(PixelSink& sink, int x, int y, int16_t width, bool x_major) {
  if (width == 1) return sink.plot(x, y);
  const int h = line_thickness(width) / 2;
  const DeviceInfo& screen = driver_state().info;
  if (x_major) {
    if (x < 0 || x > screen.max_x) return;
    for (int py = std::max(y - h, 0); py <= std::min(y + h, int{screen.max_y}); ++py) sink.plot(x, py);
  } else {
    if (y < 0 || y > screen.max_y) return;
    for (int px = std::max(x - h, 0); px <= std::min(x + h, int{screen.max_x}); ++px) sink.plot(px, y);
  }
}

int sign(int v) { return (v > 0) - (v < 0); }

// The pixels of steps from..to of a line from start, n + 1 steps along the major direction; the
// minor coordinate steps only when its sum reaches n, so after i steps each coordinate has moved
// by floor(i * a / n) and its sum holds the rest.
template <typename Plot>
void walk_line(const DevicePoint& start, int adx, int ady, int step_x, int step_y, int n, int from, int to, Plot plot) {
  const int64_t moved_x = n == 0 ? 0 : int64_t{from} * adx / n, moved_y = n == 0 ? 0 : int64_t{from} * ady / n;
  int x = start.x + step_x * int(moved_x);
  int y = start.y + step_y * int(moved_y);
  int ex = n == 0 ? 0 : int(int64_t{from} * adx - moved_x * n);
  int ey = n == 0 ? 0 : int(int64_t{from} * ady - moved_y * n);
  for (int i = from; i <= to; ++i) {
    plot(x, y);
    ex += adx;
    if (ex >= n) {
      ex -= n;
      x += step_x;
    }
    ey += ady;
    if (ey >= n) {
      ey -= n;
      y += step_y;
    }
  }
}

// The pattern mask after `steps` pixel steps from mask (one bit, or 0: bit 31 comes next).
uint32_t mask_after(uint32_t mask, int steps) {
  // From bit 1 (30 places down), 3 steps give 33 % 32 = 1, so 0x40000000. A result of 0 is the
  // same state the shift in device_line reaches after bit 0.
  const int next = ((mask == 0 ? 0 : std::countl_zero(mask)) + steps) % 32;
  return next == 0 ? 0 : FIRST_PATTERN_BIT >> next;
}

}  // namespace

// The thickness is always odd so that the line has a centre pixel: widths 4 and 5 both give 5,
// widths 0 and 1 give 1.
int line_thickness(int16_t width) { return 2 * std::abs(width / 2) + 1; }

// Any style lands in the table, negative ones included: 8 gives entry 0, -1 gives entry 7.
uint32_t line_style_pattern(int16_t style) { return LINE_STYLE_PATTERNS[((style % 8) + 8) % 8]; }

thread_local constinit DrawingState* bound_drawing = nullptr;

// Lines and text share one colour, so setting either changes both.
void device_set_line_color(int16_t index) { drawing_state().line_color = drawing_state().text_color = index; }
void device_set_text_color(int16_t index) { device_set_line_color(index); }
void device_set_line_style(int16_t style) { drawing_state().line_style = style; }
void device_set_line_width(int16_t width) { drawing_state().line_width = width; }

void write_graphics_register(Platform& pc, uint8_t index, uint8_t value) {
  // The index port selects the register that the following data write reaches, so the order
  // matters.
  pc.port_out(GC_INDEX, index);
  pc.port_out(GC_DATA, value);
}

void write_graphics_register(uint8_t index, uint8_t value) { write_graphics_register(platform(), index, value); }

void load_color(int16_t value) {
  DriverState& d = driver_state();
  if (!planar_adapter() || d.loaded_color == value) return;
  Platform& pc = platform();
  write_graphics_register(pc, GC_SET_RESET, static_cast<uint8_t>(value));
  if (d.loaded_color < 0) write_graphics_register(pc, GC_ENABLE_SET_RESET, 0x0F);
  d.loaded_color = value;
}

void restore_graphics_controller() {
  DriverState& d = driver_state();
  if (!planar_adapter() || d.loaded_color < 0) return;
  Platform& pc = platform();
  write_graphics_register(pc, GC_SET_RESET, 0);
  write_graphics_register(pc, GC_ENABLE_SET_RESET, 0);
  write_graphics_register(pc, GC_BIT_MASK, 0xFF);
  d.loaded_color = -1;
}

void device_clip(const DevicePoint& min, const DevicePoint& max) {
  DriverState& d = driver_state();
  d.clipping = true;
  d.clip_min = min;
  d.clip_max = max;
}

void device_unclip() { driver_state().clipping = false; }

void device_plot(const DevicePoint& p, int16_t value, bool xor_mode) {
  if (driver_state().fill_capturing) record_fill_point(p);
  if (on_screen(p.x, p.y)) set_pixel(platform(), p.x, p.y, value, xor_mode);
}

namespace {

// One line of a polyline, into the sink the polyline's lines share.
void line_into(PixelSink& sink, uint32_t pattern, int16_t width, int16_t value, const DevicePoint& start,
               const DevicePoint& end) {
  DriverState& d = driver_state();
  if (start.x != d.last_line_end.x && start.y != d.last_line_end.y) d.pattern_mask = FIRST_PATTERN_BIT;
  d.last_line_end = end;

  const int dx = end.x - start.x;
  const int dy = end.y - start.y;
  const int step_x = sign(dx);
  const int step_y = sign(dy);
  const int adx = std::abs(dx);
  const int ady = std::abs(dy);
  const bool x_major = adx > ady;
  const int n = x_major ? adx : ady;

  uint32_t mask = d.pattern_mask;
  if (pattern == SOLID_PATTERN && width == 1 && sink.takes_whole(start, end)) {
    // Most lines: every step draws, and no pixel needs a test.
    walk_line(start, adx, ady, step_x, step_y, n, 0, n, [&sink](int x, int y) { sink.plot_inside(x, y); });
    mask = mask_after(mask, n + 1);
  } else if (pattern == SOLID_PATTERN && width == 1 && dy == 0 && d.fill_capturing &&
             (planar_adapter() || d.adapter == ADAPTER_HERCULES)) {
    // A solid row while a fill captures: the capture keeps only its first pixel (each other one
    // goes on from the one before), so the row is recorded once and written as a span.
    sink.flush();
    record_fill_point(start);
    d.fill_last = end;
    fill_span(start.y, std::min(start.x, end.x), std::max(start.x, end.x), value);
    mask = mask_after(mask, n + 1);
  } else {
    // A line that crosses the clip box, as a repair's, is walked only where it may write.
    int from, to;
    sink.steps_kept(start, adx, ady, step_x, step_y, n, width == 1 ? 0 : line_thickness(width) / 2, from, to);
    const uint32_t after = mask_after(mask, n + 1);
    if (pattern == SOLID_PATTERN && width == 1 && sink.writes_plainly()) {
      // The steps kept lie inside the clip box: each one draws, and no pixel needs a test.
      walk_line(start, adx, ady, step_x, step_y, n, from, to, [&sink](int x, int y) { sink.plot_inside(x, y); });
    } else {
      mask = mask_after(mask, from);
      walk_line(start, adx, ady, step_x, step_y, n, from, to, [&](int x, int y) {
        if (mask == 0) mask = FIRST_PATTERN_BIT;
        if (pattern & mask) plot_line_pixel(sink, x, y, width, x_major);
        mask >>= 1;
      });
    }
    mask = after;
  }
  d.pattern_mask = mask;
  if (ady > 1) d.fill_skip_row = -1;
}

// The value in the adapter's memory, as set_pixel() writes it.
int16_t pixel_value(Platform& pc, int x, int y) {
  const int bit = 7 - x % 8;
  switch (driver_state().adapter) {
    case ADAPTER_HERCULES:
      return static_cast<int16_t>((pc.read_video(HERCULES_PAGE0, hercules_offset(x, y)) >> bit) & 1);
    case ADAPTER_CGA:
      return static_cast<int16_t>((pc.read_video(CGA_SEGMENT, cga_offset(x, y)) >> 2 * (3 - x % 4)) & 3);
    case ADAPTER_EGA:
    case ADAPTER_VGA: {
      int value = 0;
      for (uint8_t plane = 0; plane < 4; ++plane) {
        write_graphics_register(pc, GC_READ_MAP, plane);
        value |= ((pc.read_video(PLANAR_SEGMENT, planar_offset(x, y)) >> bit) & 1) << plane;
      }
      write_graphics_register(pc, GC_READ_MAP, 0);
      return static_cast<int16_t>(value);
    }
    default: return 0;
  }
}

// The value an index shows as: CGA keeps two bits of it, Hercules whether it is lit.
int16_t shown_value(int16_t index) {
  const int16_t value = map_color(index);
  switch (driver_state().adapter) {
    case ADAPTER_HERCULES: return value != 0;
    case ADAPTER_CGA: return static_cast<int16_t>(value % 4);
    default: return value;
  }
}

}  // namespace

int16_t device_color_index_at(const DevicePoint& p) {
  const int16_t value = pixel_value(platform(), p.x, p.y);
  for (int16_t index = 0; index < 16; ++index)
    if (shown_value(index) == value) return index;
  return 0;
}

void device_line(const DevicePoint& start, const DevicePoint& end) {
  const DevicePoint ends[] = {start, end};
  device_polyline(ends, 2);
}

void device_polyline(const DevicePoint* points, int count) {
  const DrawingState& state = drawing_state();
  const uint32_t pattern = line_style_pattern(state.line_style);
  const int16_t value = map_color(state.line_color);
  load_color(value);
  // The lines share their bytes' writes: a polyline's lines meet, and where they meet a
  // pixel is written once, which in the replace mode lines are drawn in sets the same pixels.
  PixelSink sink(value);
  for (int i = 0; i + 1 < count; ++i) line_into(sink, pattern, state.line_width, value, points[i], points[i + 1]);
}

void device_dots(const DevicePoint* dots, int count, int16_t color) {
  const int16_t value = map_color(color);
  load_color(value);
  PixelSink sink(value);
  for (int i = 0; i < count; ++i) sink.plot(dots[i].x, dots[i].y);
}

void fill_span(int y, int x1, int x2, int16_t value) {
  const DriverState& d = driver_state();
  if (y < 0 || y > d.info.max_y) return;
  if (x1 < 0) x1 = 0;
  if (x2 > d.info.max_x) x2 = d.info.max_x;
  if (d.clipping) {
    if (y < d.clip_min.y || y > d.clip_max.y) return;
    x1 = std::max(x1, int{d.clip_min.x});
    x2 = std::min(x2, int{d.clip_max.x});
  }
  if (x1 > x2) return;
  Platform& pc = platform();
  const bool hercules = driver_state().adapter == ADAPTER_HERCULES;
  if (!hercules && !planar_adapter()) {
    for (int x = x1; x <= x2; ++x) device_plot({static_cast<int16_t>(x), static_cast<int16_t>(y)}, value, false);
    return;
  }
  const int first = x1 / 8;
  const int last = x2 / 8;
  const uint8_t left = static_cast<uint8_t>(0xFF >> (x1 % 8));
  const uint8_t right = static_cast<uint8_t>(~(0xFF >> (x2 % 8 + 1)));
  if (!hercules) return pc.write_planar_row(planar_offset(x1, y), last - first + 1, left, right);
  for (int b = first; b <= last; ++b) {
    uint8_t mask = 0xFF;
    if (b == first) mask &= left;
    if (b == last) mask &= right;
    write_hercules_byte(pc, hercules_offset(b * 8, y), mask, value != 0);
  }
}

void device_fill_rectangle(const Point& lower_left, const Point& upper_right, int16_t color, int16_t frame) {
  driver_state().last_line_end = {-1, -1};
  // Corners given the wrong way round are put in order.
  const Point a{std::min(lower_left.x, upper_right.x), std::min(lower_left.y, upper_right.y)};
  const Point b{std::max(lower_left.x, upper_right.x), std::max(lower_left.y, upper_right.y)};
  DevicePoint tl, br;
  ndc_box_to_device(a, b, tl, br);
  device_fill_pixels(tl, br, color);
  if (frame == 1) device_frame(a, b, color);
}

void device_fill_pixels(const DevicePoint& top_left, const DevicePoint& bottom_right, int16_t color) {
  driver_state().last_line_end = {-1, -1};
  // Hercules clears the box whatever the colour.
  const int16_t value = driver_state().adapter == ADAPTER_HERCULES ? 0 : map_color(color);
  load_color(value);
  for (int y = std::max<int>(top_left.y, 0); y <= std::min<int>(bottom_right.y, driver_state().info.max_y); ++y)
    fill_span(y, top_left.x, bottom_right.x, value);
}

bool device_fill_outlined_box(const DevicePoint& corner, const DevicePoint& opposite) {
  DriverState& d = driver_state();
  const DrawingState& state = drawing_state();
  if (!d.fill_capturing || d.fill_count != 0 || line_style_pattern(state.line_style) != SOLID_PATTERN ||
      state.line_width != 1)
    return false;
  // Begun at the lower right and wholly where every pixel is written, the outline's rows pair
  // up and the capture fills exactly the box; one begun at another corner is left to it.
  if (corner.x < opposite.x || corner.y < opposite.y) return false;
  const int x1 = opposite.x, x2 = corner.x, y1 = opposite.y, y2 = corner.y;
  if (x1 < 0 || y1 < 0 || x2 > d.info.max_x || y2 > d.info.max_y) return false;
  if (d.clipping && (x1 < d.clip_min.x || y1 < d.clip_min.y || x2 > d.clip_max.x || y2 > d.clip_max.y)) return false;
  d.fill_capturing = false;

  // The four sides leave the line pattern where drawing them would.
  if (corner.x != d.last_line_end.x && corner.y != d.last_line_end.y) d.pattern_mask = FIRST_PATTERN_BIT;
  d.pattern_mask = mask_after(d.pattern_mask, 2 * ((x2 - x1 + 1) + (y2 - y1 + 1)));
  d.last_line_end = corner;

  const int16_t value = map_color(state.line_color);
  load_color(value);
  for (int y = y1; y <= y2; ++y) fill_span(y, x1, x2, value);
  return true;
}

// Draws the outline as one closed path from the lower right, in colour 1 around a box of colour
// index 0 and in colour 0 around others. The line settings, and the text colour with them, stay
// changed afterwards.
void device_frame(const Point& lower_left, const Point& upper_right, int16_t color) {
  DevicePoint tl, br;
  ndc_box_to_device(lower_left, upper_right, tl, br);
  device_set_line_color(color_index(color) == 0 ? 1 : 0);
  device_set_line_style(0);
  device_set_line_width(1);
  device_line(br, {tl.x, br.y});
  device_line({tl.x, br.y}, tl);
  device_line(tl, {br.x, tl.y});
  device_line({br.x, tl.y}, br);
}

}  // namespace pictor
