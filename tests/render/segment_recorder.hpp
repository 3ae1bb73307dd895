// Sees every segment the renderers hand on, in world coordinates, before it is clipped; the
// segment is still drawn. It is the current instance's segment sink while it lives.
#pragma once
#include <vector>

#include "qv/point.hpp"
#include "render/render.hpp"

namespace render_test {

struct Segment {
  qv::Point start;
  qv::Point end;
};

// Records while it lives; one at a time.
class SegmentRecorder final : public pictor::SegmentSink {
 public:
  SegmentRecorder();
  ~SegmentRecorder();
  SegmentRecorder(const SegmentRecorder&) = delete;
  SegmentRecorder& operator=(const SegmentRecorder&) = delete;

  const std::vector<Segment>& segments() const { return segments_; }
  // Start and end of every segment, in order.
  std::vector<qv::Point> ends() const;
  void clear() { segments_.clear(); }
  void segment(const qv::Point& start, const qv::Point& end) override;

 private:
  std::vector<Segment> segments_;
};

// Both coordinates within the tolerance.
void expect_near(const qv::Point& actual, const qv::Point& expected, double tolerance = 1e-3);

}  // namespace render_test
