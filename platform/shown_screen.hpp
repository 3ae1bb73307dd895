// The screen as a person sees it: scaled to the window's size in true proportions or in a 4:3
// monitor's, and window pixels mapped back to screen pixels through the same rule.
#pragma once
#include <cstdint>
#include <vector>

#include "qv/machine.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform {

// The height of the screen in NDC for the graphics modes the driver sets up; 0 for others.
double ndc_height(const Screen& s);

struct ShownSize {
  int width = 0;
  int height = 0;
};
// A screen at least 640 pixels wide times the scale; its height as the aspect gives it.
ShownSize shown_size(const Screen& s, Aspect aspect, int scale);
// The screen pixel that shows at a pixel of a picture of that size.
int screen_x(const Screen& s, const ShownSize& shown, int x);
int screen_y(const Screen& s, const ShownSize& shown, int y);
// The screen's RGB rows resampled to that size.
std::vector<uint8_t> shown_image(const Screen& s, const std::vector<uint8_t>& rgb, const ShownSize& shown);

}  // namespace qv::platform
