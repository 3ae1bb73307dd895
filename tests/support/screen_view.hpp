// A view over the whole VGA screen and the pixels of world boxes in it, for tests that check
// drawing and erasing on the screen.
#pragma once
#include <cstdint>

#include "qv/point.hpp"
#include "support/fresh_store.hpp"

// Opens a view over the whole screen; its first window runs from (-50, -40) to (50, 40), so a
// world point (x, y) lands near pixel (6.39 (x + 50), 479 - 5.9875 (y + 40)).
void open_screen_view(const char* name, int16_t background = 0, int16_t border = 0);

// The pixels of colour index color (through the colour map) inside the pixel box that covers
// the world box a..b of a view opened by open_screen_view with its first window.
int pixels_in(int16_t color, qv::Point a, qv::Point b);

// A fresh store whose open structure "S" is posted to "V", a view opened by open_screen_view.
class ScreenStore : public FreshStore {
 protected:
  void SetUp() override;
};
