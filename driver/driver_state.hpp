// The helpers the driver's files share, over the driver record of the current instance.
#pragma once
#include <algorithm>
#include <cstdint>

#include "driver/device.hpp"
#include "driver/platform.hpp"
#include "driver/driver_record.hpp"

namespace pictor {

// 95 glyphs for the characters 32..126, 14 rows each, bit 7 the leftmost column.
constexpr int GLYPH_ROWS = 14;
extern const uint8_t font_glyphs[95 * GLYPH_ROWS];

// A coordinate in pixels: truncated toward zero and saturated to 16 bits (NaN gives 0).
int16_t to_pixel(double value);

// A colour index brought into 0..15 (a true modulo, so negative indices too).
int16_t color_index(int16_t index);

inline bool on_screen(int x, int y) {
  const DriverState& d = driver_state();
  if (d.clipping && (x < d.clip_min.x || x > d.clip_max.x || y < d.clip_min.y || y > d.clip_max.y)) return false;
  return x >= 0 && x <= d.info.max_x && y >= 0 && y <= d.info.max_y;
}
// EGA or VGA: pixels go through the graphics controller.
inline bool planar_adapter() {
  const AdapterType adapter = driver_state().adapter;
  return adapter == ADAPTER_EGA || adapter == ADAPTER_VGA;
}
// The byte of an on-screen pixel.
inline uint16_t planar_offset(int x, int y) { return static_cast<uint16_t>(y * 80 + (x >> 3)); }
inline uint16_t hercules_offset(int x, int y) { return static_cast<uint16_t>((y % 4) * 8192 + (y / 4) * 90 + x / 8); }

// EGA/VGA graphics controller: load a colour for the drawing that follows (written only
// when the controller does not hold it already), and put the registers back as the mode set
// left them before the machine is handed to anyone else (a wait for input). Both do nothing
// on the other adapters.
void load_color(int16_t value);
void restore_graphics_controller();
void write_graphics_register(uint8_t index, uint8_t value);
void write_graphics_register(Platform& pc, uint8_t index, uint8_t value);

// Video memory segments, and the graphics controller's function select register.
constexpr uint16_t HERCULES_PAGE0 = 0xB000;
constexpr uint16_t HERCULES_PAGE1 = 0xB800;
constexpr uint16_t CGA_SEGMENT = 0xB800;
constexpr uint16_t PLANAR_SEGMENT = 0xA000;
constexpr uint8_t GC_FUNCTION_SELECT = 3;
constexpr uint8_t FUNCTION_REPLACE = 0x00;
constexpr uint8_t FUNCTION_XOR = 0x18;

// One row of pixels from x1 to x2 (clipped to the screen): a byte at a time on Hercules,
// EGA and VGA (value 0 turns Hercules pixels off), through device_plot elsewhere.
void fill_span(int y, int x1, int x2, int16_t value);

void record_fill_point(const DevicePoint& p);
void fill_gap_rows(const DevicePoint& p);

// The pixels of a line or a text, each taken as device_plot takes it (captured while a fill
// records, drawn when on the screen), except that on Hercules, EGA and VGA the pixels that
// follow one another in one byte are written together, and on EGA and VGA such bytes are
// handed to the machine many at a time: at the latest by flush or when the sink goes.
class PixelSink {
 public:
  explicit PixelSink(int16_t value);
  ~PixelSink() { flush(); }
  PixelSink(const PixelSink&) = delete;
  PixelSink& operator=(const PixelSink&) = delete;
  void plot(int x, int y) {
    if (capturing_) record_fill_point({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    if (x < min_x_ || x > max_x_ || y < min_y_ || y > max_y_) return;
    if (!byte_wise_) return set_pixel(x, y);
    add(x, y, static_cast<uint8_t>(0x80 >> (x & 7)));  // x is on the screen, so not negative
  }
  // Whether each pixel of the box from a to b is simply written: one bit a pixel, nothing
  // captured, and the box inside the screen and the clip box.
  bool takes_whole(const DevicePoint& a, const DevicePoint& b) const {
    return byte_wise_ && !capturing_ && std::min(a.x, b.x) >= min_x_ && std::max(a.x, b.x) <= max_x_ &&
           std::min(a.y, b.y) >= min_y_ && std::max(a.y, b.y) <= max_y_;
  }
  // Whether each pixel inside it is simply written: one bit a pixel, nothing captured.
  bool writes_plainly() const { return byte_wise_ && !capturing_; }
  // The steps from..to of a line, as walk_line counts them, that may set a pixel it writes when
  // each step sets those up to `across` beside it on the minor axis; all of them while it
  // captures, as the capture takes every pixel. Without `across` each step kept lies inside.
  void steps_kept(const DevicePoint& start, int adx, int ady, int step_x, int step_y, int n, int across, int& from,
                  int& to) const;
  // A pixel of such a box.
  void plot_inside(int x, int y) { add(x, y, static_cast<uint8_t>(0x80 >> (x & 7))); }
  // The pixels x..x+7 of row y whose bits are set (bit 7 is x), each as plot takes it.
  void plot_bits(int x, int y, uint8_t bits);
  void flush() {
    end_byte();
    if (queued_ > 0) flush_queue();
  }

 private:
  static constexpr int QUEUE = 64;

  void set_pixel(int x, int y);
  void write_hercules_mask();
  // The byte gathered so far is done: queued on EGA and VGA, written on Hercules.
  void end_byte() {
    if (!mask_) return;
    if (!planar_) {
      write_hercules_mask();
    } else {
      if (queued_ == QUEUE) flush_queue();
      queued_offsets_[queued_] = static_cast<uint16_t>(offset_);
      queued_masks_[queued_++] = mask_;
    }
    mask_ = 0;
  }
  void flush_queue() {
    pc_.write_planar_bytes(queued_offsets_, queued_masks_, queued_);
    queued_ = 0;
  }
  // Pixels of the byte that holds on-screen pixel (x, y).
  void add(int x, int y, uint8_t mask) {
    const int offset = planar_ ? planar_offset(x, y) : hercules_offset(x, y);
    if (offset != offset_) {
      end_byte();
      offset_ = offset;
    }
    mask_ |= mask;
  }

  Platform& pc_;
  int16_t value_;
  bool planar_;
  bool byte_wise_;  // planar or Hercules: one bit a pixel
  // Neither the capture nor the clip box changes while a sink draws.
  bool capturing_;
  int min_x_, max_x_, min_y_, max_y_;  // the screen, within the clip box
  int offset_ = -1;
  uint8_t mask_ = 0;
  int queued_ = 0;
  uint16_t queued_offsets_[QUEUE];
  uint8_t queued_masks_[QUEUE];
};

}  // namespace pictor
