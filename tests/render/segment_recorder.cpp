// The link-time stand-in for draw_segment that records, then draws.
#include "render/segment_recorder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace render_test {
namespace {
// Null while no recorder lives; segments are then drawn without being recorded.
SegmentRecorder* active = nullptr;
}

SegmentRecorder::SegmentRecorder() {
  // A second recorder would take the segments of the first, and its destructor would leave the
  // first one deaf.
  if (active) std::abort();
  active = this;
}

SegmentRecorder::~SegmentRecorder() { active = nullptr; }

// A point where two segments join appears twice, as an end and as the next start.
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

// pictor::draw_segment(const Point&, const Point&), redirected by the linker's --wrap.
extern "C" void __real__ZN6pictor12draw_segmentERKN2qv5PointES3_(const qv::Point& start, const qv::Point& end);

extern "C" void __wrap__ZN6pictor12draw_segmentERKN2qv5PointES3_(const qv::Point& start, const qv::Point& end) {
  // Recorded before the real call, so a segment that clipping removes is still seen.
  if (render_test::active) render_test::active->add({start, end});
  __real__ZN6pictor12draw_segmentERKN2qv5PointES3_(start, end);
}
