// Sees every segment the renderers hand to draw_segment, in world coordinates, before it is
// clipped; the segment is still drawn. The render test program is linked so that calls to
// draw_segment from other objects pass through here first.
#pragma once
#include <vector>

#include "qv/point.hpp"

namespace render_test {

struct Segment {
  qv::Point start;
  qv::Point end;
};

// Records while it lives; one at a time.
class SegmentRecorder {
 public:
  SegmentRecorder();
  ~SegmentRecorder();
  SegmentRecorder(const SegmentRecorder&) = delete;
  SegmentRecorder& operator=(const SegmentRecorder&) = delete;

  const std::vector<Segment>& segments() const { return segments_; }
  // Start and end of every segment, in order.
  std::vector<qv::Point> ends() const;
  void clear() { segments_.clear(); }
  void add(const Segment& s) { segments_.push_back(s); }

 private:
  std::vector<Segment> segments_;
};

// Both coordinates within the tolerance.
void expect_near(const qv::Point& actual, const qv::Point& expected, double tolerance = 1e-3);

}  // namespace render_test
