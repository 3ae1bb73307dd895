// The chords of an element that lies wholly inside the window: not clipped, each point mapped
// to pixels once, and chords that join handed to the driver together as one polyline.
#pragma once
#include "driver/device.hpp"

namespace pictor {

class ChordRun {
 public:
  ChordRun() : mapping_(device_mapping()) {}
  ~ChordRun() { flush(); }
  ChordRun(const ChordRun&) = delete;
  ChordRun& operator=(const ChordRun&) = delete;

  void add(const Point& start, const Point& end) {
    if (count_ == 0 || start.x != last_.x || start.y != last_.y) {
      flush();
      points_[count_++] = mapping_.map(start);
    } else if (count_ == CAPACITY) {
      const DevicePoint joint = points_[count_ - 1];
      flush();
      points_[count_++] = joint;
    }
    points_[count_++] = mapping_.map(end);
    last_ = end;
  }

  void flush() {
    if (count_ > 1) device_polyline(points_, count_);
    count_ = 0;
  }

 private:
  static constexpr int CAPACITY = 128;
  DeviceMapping mapping_;
  DevicePoint points_[CAPACITY];
  int count_ = 0;
  Point last_{};
};

}  // namespace pictor
