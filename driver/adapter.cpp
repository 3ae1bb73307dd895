// Adapter detection, the graphics mode of each adapter, the colour map and the way back
// to the text screen.
#include "driver/driver_state.hpp"
#include "qv/pictor.hpp"

namespace pictor {


namespace {

// Works out which display adapter is present, puts it into graphics mode and later returns to the
// saved mode. device_open rebuilds the whole driver record: colour map, adapter, saved mode, then
// the mode set and the screen size that the conversions divide by. device_close relies on the
// adapter and mode kept there, so it needs an earlier device_open, and the small accessors at the
// end read the same record.
constexpr uint16_t HERCULES_STATUS = 0x3BA;
constexpr uint16_t HERCULES_CRTC_INDEX = 0x3B4;
constexpr uint16_t HERCULES_CRTC_DATA = 0x3B5;
constexpr uint16_t HERCULES_MODE = 0x3B8;
constexpr uint16_t HERCULES_CONFIG = 0x3BF;
constexpr uint16_t PAGE_BYTES = 32768;
constexpr uint16_t BIOS_VIDEO_MODE = 0x49;
constexpr uint16_t BIOS_EGA_INFO = 0x87;
constexpr int STATUS_READS = 4097;

// Entry i is the adapter's value for colour index i, so index 2 draws with 4.
constexpr int16_t COLOR_VALUES[16] = {0, 15, 4, 2, 1, 14, 3, 5, 8, 7, 12, 10, 9, 6, 11, 13};

struct HerculesMode {
  bool graphics;
  uint8_t config;
  uint8_t mode_off;  // mode control while the registers change
  uint8_t crtc[12];
  uint8_t mode_on;
  uint8_t bios_mode;
};
constexpr HerculesMode HERCULES_GRAPHICS{
    true, 3, 2, {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00}, 0x0A, 1};
constexpr HerculesMode HERCULES_TEXT{
    false, 0, 0, {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C}, 0x28, 0};

// The order matters: the configuration port is written first, mode_off then holds while the twelve
// CRTC registers and the video memory change, and mode_on comes last, so no half-programmed
// picture is shown.
void switch_hercules(const HerculesMode& m) {
  Platform& pc = platform();
  pc.port_out(HERCULES_CONFIG, m.config);
  pc.port_out(HERCULES_MODE, m.mode_off);
  for (uint8_t r = 0; r < 12; ++r) {
    pc.port_out(HERCULES_CRTC_INDEX, r);
    pc.port_out(HERCULES_CRTC_DATA, m.crtc[r]);
  }
  if (m.graphics) {
    for (uint16_t i = 0; i < PAGE_BYTES; ++i) {
      pc.write_video(HERCULES_PAGE0, i, 0);
      pc.write_video(HERCULES_PAGE1, i, 0);
    }
  } else {
    // Blank characters: character byte 0, attribute byte 07h.
    for (uint16_t i = 0; i < PAGE_BYTES; ++i) pc.write_video(HERCULES_PAGE0, i, (i & 1) ? 0x07 : 0);
  }
  pc.port_out(HERCULES_MODE, m.mode_on);
  pc.write_bios_byte(BIOS_VIDEO_MODE, m.bios_mode);
}

void clear_hercules_page() {
  Platform& pc = platform();
  pc.port_out(HERCULES_MODE, 2);
  const uint8_t read_back = pc.port_in(HERCULES_MODE);
  const bool page1 = read_back == 0x8A;
  const uint16_t segment = page1 ? HERCULES_PAGE1 : HERCULES_PAGE0;
  const uint8_t mode = page1 ? 0x8A : 0x0A;
  for (uint16_t i = 0; i < PAGE_BYTES - 1; ++i) {
    pc.write_video(segment, i, 0);
    pc.port_out(HERCULES_MODE, mode);
  }
}

struct ModeSize {
  int16_t max_x;
  int16_t max_y;
  double ndc_height;
};

void enter_planar_mode(uint8_t bios_mode) {
  platform().set_video_mode(bios_mode);
  write_graphics_register(GC_FUNCTION_SELECT, FUNCTION_REPLACE);  // no rotation
}

}  // namespace

// The first match wins: the equipment word is weighed only once the VGA query has failed and the
// EGA byte has read as zero.
AdapterType detect_adapter() {
  Platform& pc = platform();
  uint8_t state[64] = {};
  if (pc.vga_state_query(state)) return ADAPTER_VGA;
  const int initial_mode = (pc.equipment_word() >> 4) & 3;
  const uint8_t current_mode = pc.get_video_mode();
  if (pc.read_bios_byte(BIOS_EGA_INFO) != 0) return ADAPTER_EGA;
  if (initial_mode == 3) {
    // One read with bit 7 set is enough for Hercules; a card that does not set it in 4097 reads
    // counts as plain monochrome.
    for (int i = 0; i < STATUS_READS; ++i)
      if (pc.port_in(HERCULES_STATUS) & 0x80) return ADAPTER_HERCULES;
    return ADAPTER_MONO;
  }
  if (initial_mode == 2 || initial_mode == 0) return current_mode == 2 ? ADAPTER_CGA_BW : ADAPTER_CGA;
  return ADAPTER_NONE;
}

void device_open() {
  driver_state() = DriverState{};
  for (int i = 0; i < 16; ++i) driver_state().color_map[i] = COLOR_VALUES[i];
  driver_state().adapter = detect_adapter();
  // Read before the switch below sets a new mode, since device_close goes back to this one.
  driver_state().saved_mode = platform().get_video_mode();

  DeviceInfo& info = driver_state().info;
  ModeSize size{0, 0, 0.0};
  switch (driver_state().adapter) {
    case ADAPTER_HERCULES:
      size = {719, 347, 61.0 / 85.0};
      clear_hercules_page();
      switch_hercules(HERCULES_GRAPHICS);
      break;
    case ADAPTER_CGA:
      size = {319, 199, 6.0 / 7.0};
      platform().set_video_mode(4);
      platform().select_cga_palette(0);
      break;
    case ADAPTER_EGA:
      size = {639, 349, 59.0 / 75.0};
      enter_planar_mode(0x10);
      break;
    case ADAPTER_VGA:
      size = {639, 479, 4.0 / 5.0};
      enter_planar_mode(0x12);
      break;
    // The size stays zero here, so if report_error returns, the record holds maxima of 0, which
    // the conversions test for before they divide.
    default:
      report_error("Video adapter not supported", "");
      break;
  }
  info.max_x = size.max_x;
  info.max_y = size.max_y;
  info.ndc_height = size.ndc_height;
  info.char_height = 14;
  info.char_width = 8;
  // The middle of the screen: maxima of 639 and 479 give (320, 240).
  driver_state().cursor_position = {static_cast<int16_t>((info.max_x + 1) / 2), static_cast<int16_t>((info.max_y + 1) / 2)};
  driver_state().mouse_present = platform().mouse_reset() != 0;
}

void device_close() {
  if (driver_state().adapter == ADAPTER_HERCULES) {
    clear_hercules_page();
    switch_hercules(HERCULES_TEXT);
  }
  platform().set_video_mode(static_cast<uint8_t>(driver_state().saved_mode));
  driver_state().loaded_color = -1;  // the mode set cleared the controller's registers
}

thread_local constinit DriverState* bound_driver = nullptr;

const DeviceInfo& device_info() { return driver_state().info; }
AdapterType device_adapter() { return driver_state().adapter; }
bool device_mouse_present() { return driver_state().mouse_present; }

// The remainder of a negative index is zero or negative, so 16 is added and the modulo taken
// again: -1 gives 15, and 16 gives 0.
int16_t color_index(int16_t index) { return static_cast<int16_t>((index % 16 + 16) % 16); }
int16_t map_color(int16_t index) { return driver_state().color_map[color_index(index)]; }

}  // namespace pictor
