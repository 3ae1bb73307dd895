// How a whole drawing looks away from the screen: the colours of a colour screen whatever the
// adapter, and the screen it is taken to fill.
#pragma once
#include <cstdint>

namespace pictor {

// The sixteen colours as a colour screen shows them, by colour index.
constexpr uint32_t COLOR_RGB[16] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x00AAAA, 0xAA00AA,
                                    0x555555, 0xAAAAAA, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};

// A whole drawing is taken to fill a screen this many pixels across its larger side: one
// such pixel is the unit of line widths, dash patterns and bitmap texts, and a marker's half
// size is MARKER_SHARE of that side, as on the screen.
constexpr double SCREEN_PIXELS = 640;
constexpr double MARKER_SHARE = 0.008;

}  // namespace pictor
