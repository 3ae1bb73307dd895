// The screen as a person sees it, in the window and in a screenshot "as seen".
#include "platform/shown_screen.hpp"

#include <algorithm>
#include <cmath>

namespace qv::platform {

double ndc_height(const Screen& s) {
  if (s.width == 640 && s.height == 480) return 4.0 / 5;
  if (s.width == 640 && s.height == 350) return 59.0 / 75;
  if (s.width == 320 && s.height == 200) return 6.0 / 7;
  if (s.width == 720 && s.height == 348) return 61.0 / 85;
  return 0;
}

ShownSize shown_size(const Screen& s, Aspect aspect, int scale) {
  ShownSize shown;
  shown.width = std::max(s.width, 640) * scale;
  const double h = ndc_height(s);
  if (aspect == Aspect::monitor || h == 0 || s.width < 2 || s.height < 2) {
    // Text modes show black at 4:3 either way.
    shown.height = shown.width * 3 / 4;
    return shown;
  }
  // The driver puts NDC 1 across max_x pixel steps and ndc_height up max_y of them: a pixel
  // step up is then as long as one across when the height is this.
  const double across = 1.0 / (s.width - 1), up = h / (s.height - 1);
  shown.height = static_cast<int>(std::lround(shown.width * (up * s.height) / (across * s.width)));
  return shown;
}

int screen_x(const Screen& s, const ShownSize& shown, int x) {
  return std::clamp(static_cast<int>(int64_t{x} * s.width / std::max(shown.width, 1)), 0, std::max(s.width - 1, 0));
}

int screen_y(const Screen& s, const ShownSize& shown, int y) {
  return std::clamp(static_cast<int>(int64_t{y} * s.height / std::max(shown.height, 1)), 0,
                    std::max(s.height - 1, 0));
}

std::vector<uint8_t> shown_image(const Screen& s, const std::vector<uint8_t>& rgb, const ShownSize& shown) {
  if (shown.width == s.width && shown.height == s.height) return rgb;
  std::vector<uint8_t> out(static_cast<size_t>(shown.width) * shown.height * 3);
  if (s.width <= 0 || s.height <= 0) return out;
  std::vector<int> columns(shown.width);
  for (int x = 0; x < shown.width; ++x) columns[x] = screen_x(s, shown, x);
  const size_t row_bytes = static_cast<size_t>(shown.width) * 3;
  int last_row = -1;
  for (int y = 0; y < shown.height; ++y) {
    uint8_t* to = out.data() + y * row_bytes;
    const int source = screen_y(s, shown, y);
    if (source == last_row) {
      std::copy_n(to - row_bytes, row_bytes, to);  // a screen row shown twice
      continue;
    }
    last_row = source;
    const uint8_t* row = rgb.data() + static_cast<size_t>(source) * s.width * 3;
    for (int x = 0; x < shown.width; ++x, to += 3) std::copy_n(row + columns[x] * 3, 3, to);
  }
  return out;
}

}  // namespace qv::platform
