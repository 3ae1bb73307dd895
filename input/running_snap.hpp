// The running snap: while a request for a point waits, the point the program offers near the
// cursor, marked by its glyph and named, and the point a click there takes.
#pragma once
#include <string>

#include "driver/device.hpp"
#include "input/readout.hpp"
#include "store/records.hpp"

namespace pictor {

class RunningSnap final : public PointerWatch {
 public:
  // Whether a finder is set; `readout` (or nullptr) is kept up to date in turn, showing the
  // offered point. message_free_x: the first pixel right of the text of the line the name
  // stands on.
  static bool wanted();
  RunningSnap(CursorReadout* readout, int message_free_x);
  void moved(const DevicePoint& cursor, int free_from_x) override;
  void ended() override;

 private:
  void show();  // flips the glyph, and draws the name
  void hide();
  CursorReadout* readout_;
  int message_free_x_;
  bool started_ = false;
  DevicePoint cursor_{0, 0};
  bool shown_ = false;
  Point offered_{0, 0};
  DevicePoint glyph_at_{0, 0};
  int16_t glyph_ = 0;
  std::string name_;
  DevicePoint name_at_{0, 0};
};

// The point a click at the NDC point q in the view takes: the offer there, if any.
bool running_snap_offer(const View& view, const Point& q, Point& world);

}  // namespace pictor
