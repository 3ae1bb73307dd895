// The display's own types: pixels and the description of the screen.
#pragma once
#include <cstdint>

namespace pictor {

// A pixel: (0, 0) is the top-left one and y grows downwards.
struct DevicePoint {
  int16_t x;
  int16_t y;
};

struct DeviceInfo {
  int16_t max_y;
  int16_t max_x;
  float ndc_height;
  int16_t char_height;
  int16_t char_width;
};

enum AdapterType : int16_t {
  ADAPTER_MONO = 0,
  ADAPTER_HERCULES = 1,
  ADAPTER_CGA_BW = 2,
  ADAPTER_CGA = 3,
  ADAPTER_EGA = 4,
  ADAPTER_VGA = 5,
  ADAPTER_NONE = 7,
};

}  // namespace pictor
