// The sink that records each segment a shape renderer hands on, then strokes it.
#include "render/segment_recorder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "render/render.hpp"

namespace render_test {

// Claims the renderer's single segment sink on construction, aborting if one is already set, then
// copies each segment it is handed before stroking it, and empties the slot on destruction so that
// another recorder can follow.
SegmentRecorder::SegmentRecorder() {
  if (pictor::renderer_state().sink) std::abort();
  pictor::renderer_state().sink = this;
}

SegmentRecorder::~SegmentRecorder() { pictor::renderer_state().sink = nullptr; }

void SegmentRecorder::segment(const qv::Point& start, const qv::Point& end) {
  segments_.push_back({start, end});
  pictor::stroke_segment(start, end);
}

// Gives two points per segment, so a joint shared by two segments appears twice in a row.
std::vector<qv::Point> SegmentRecorder::ends() const {
  std::vector<qv::Point> points;
  for (const Segment& s : segments_) {
    points.push_back(s.start);
    points.push_back(s.end);
  }
  return points;
}

void expect_near(const qv::Point& actual, const qv::Point& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace render_test
