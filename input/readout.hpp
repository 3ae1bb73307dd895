// The cursor readout: while a request for a point waits, the world coordinates of the cursor
// over one view, at the right end of a line in the prompt's colours.
#pragma once
#include <string>

#include "driver/device.hpp"

namespace pictor {

class CursorReadout final : public PointerWatch {
 public:
  // Whether a readout view is set.
  static bool wanted();
  void moved(const DevicePoint& cursor, int free_from_x) override { show(cursor, nullptr, free_from_x); }
  // As moved(), showing `offered` (world units of the readout's view) in place of the cursor's
  // point when it is given: what a click there takes.
  void show(const DevicePoint& cursor, const Point* offered, int free_from_x);
  void ended() override;

 private:
  void draw(int16_t color) const;
  void erase();
  std::string shown_;  // the text on the screen now, "" for none
  DevicePoint at_{0, 0};
};

}  // namespace pictor
