/// @file
/// The display's own types: pixels and the description of the screen.
#pragma once
#include <cstdint>

namespace pictor {

/// A pixel: (0, 0) is the top-left one and y grows downwards.
struct DevicePoint {
  int16_t x;  ///< The column, from 0 at the left.
  int16_t y;  ///< The row, from 0 at the top.
};

/// The screen Pictor draws on, as inquire_display() reports it after open_graphics().
struct DeviceInfo {
  int16_t max_y;        ///< The bottom row: 479 on VGA, 349 on EGA, 199 on CGA, 347 on Hercules.
  int16_t max_x;        ///< The rightmost column: 639 on VGA and EGA, 319 on CGA, 719 on Hercules.
  double ndc_height;     ///< The top of the screen in NDC (x runs 0..1, y 0..ndc_height): 0.8 on VGA.
  int16_t char_height;  ///< The height of a bitmap-font character cell in pixels (14).
  int16_t char_width;   ///< The width of a bitmap-font character cell in pixels (8).
};

/// The display adapters the driver tells apart; it draws on Hercules, CGA, EGA and VGA and logs
/// "Video adapter not supported" for the others.
enum AdapterType : int16_t {
  ADAPTER_MONO = 0,      ///< A monochrome text adapter: no graphics.
  ADAPTER_HERCULES = 1,  ///< Hercules graphics, 720 x 348 pixels, one bit a pixel.
  ADAPTER_CGA_BW = 2,    ///< A CGA in its black-and-white text mode.
  ADAPTER_CGA = 3,       ///< CGA, 320 x 200 pixels in four colours.
  ADAPTER_EGA = 4,       ///< EGA, 640 x 350 pixels in sixteen colours.
  ADAPTER_VGA = 5,       ///< VGA, 640 x 480 pixels in sixteen colours.
  ADAPTER_NONE = 7,      ///< No display adapter.
};

}  // namespace pictor
