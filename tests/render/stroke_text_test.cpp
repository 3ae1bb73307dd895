// The stroke font table and the text drawn with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/render.hpp"
#include "render/scene.hpp"
#include "render/segment_recorder.hpp"
#include "render/stroke_font.hpp"

using namespace pictor;
using render_test::expect_near;
using render_test::SegmentRecorder;

namespace {

TEST(StrokeFont, HoldsTheTellingGlyphsCodeForCode) {
  const struct {
    char c;
    std::vector<uint8_t> codes;
  } cases[] = {
      {'!', {0x33, 0xB4, 0x36, 0xBB}},
      {'-', {0x57, 0xA7}},
      {'A', {0x03, 0x89, 0xAB, 0xCB, 0xE9, 0xE3, 0x67, 0x87}},
      {'L', {0x63, 0x83, 0x8B}},
      {'T', {0x33, 0xBB, 0x0B, 0xEB}},
      {'0', {0x53, 0xA3, 0x94, 0x9A, 0xAB, 0xDB, 0xEA, 0xE4, 0xD3}},
      {'g', {0x63, 0x93, 0x84, 0x87, 0x98, 0xD8, 0xE7, 0xE1, 0xD0, 0x80}},
      {'x', {0x53, 0x88, 0x03, 0xD8}},
      {'~', {0x68, 0xD7, 0xC7, 0xB9, 0xA9, 0x87}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    auto glyph = glyph_strokes(static_cast<unsigned char>(c.c));
    EXPECT_EQ(std::vector<uint8_t>(glyph.begin(), glyph.end()), c.codes);
  }
}

TEST(StrokeFont, IndexStartsWithExclamationAndEndsWithTilde) {
  auto index = stroke_font_index();
  ASSERT_EQ(index.size(), 128u);
  for (int c = 0; c <= '!'; ++c) EXPECT_EQ(index[c], 0) << c;
  EXPECT_EQ(index[127], stroke_font_strokes().size());
  for (int c = '!'; c <= '~'; ++c) EXPECT_LT(index[c], index[c + 1]) << "glyph of " << char(c) << " is empty";
}

class StrokeText : public render_test::SceneTest {};

TEST_F(StrokeText, DrawsTheLeftLegOfAAlongTheTurnedBaseline) {
  const struct {
    double angle;
    Point leg_top;
  } cases[] = {{0, {0, 6}}, {90, {-6, 0}}, {450, {-6, 0}}, {180, {0, -6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    SegmentRecorder recorder;
    render_stroke_text({0, 0}, "A", 8, 8, c.angle);
    ASSERT_EQ(recorder.segments().size(), 6u);
    const auto& leg = recorder.segments()[0];
    expect_near(leg.start, {0, 0});
    expect_near(leg.end, c.leg_top);
  }
}

TEST_F(StrokeText, AdvancesOneWidthPerCharacterAlongTheBaseline) {
  // The third "L" of "LLL" starts its first stroke 6 glyph units right of its origin, which
  // lies two widths along the baseline.
  const struct {
    double angle, co, si;
  } cases[] = {{0, 1, 0}, {30, 0.8660254, 0.5}, {-90, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    SegmentRecorder recorder;
    render_stroke_text({1, 2}, "LLL", 4, 2, c.angle);
    ASSERT_EQ(recorder.segments().size(), 6u);
    const Point origin{1 + 4 * c.co, 2 + 4 * c.si};
    const auto& foot = recorder.segments()[4];  // from (6, 0) to (0, 0) in glyph units
    expect_near(foot.start, {origin.x + 1.5 * c.co, origin.y + 1.5 * c.si});
    expect_near(foot.end, origin);
  }
}

TEST_F(StrokeText, TurnsByCosinesTakenInDoublePrecision) {
  // "I" starts at (1, 0), one unit wide here: turned about the origin it is the cosine and
  // sine of the baseline's angle, one whose float cosine or sine is off by a unit.
  SegmentRecorder recorder;
  render_stroke_text({0, 0}, "I", 8, 8, 29);
  ASSERT_FALSE(recorder.segments().empty());
  const double theta = double(29 * 0.0174532);
  EXPECT_EQ(recorder.segments()[0].start.x, double(std::cos(theta)));
  EXPECT_EQ(recorder.segments()[0].start.y, double(std::sin(theta)));
}

TEST_F(StrokeText, ScalesAcrossTheBaselineByHeightAndAlongItByWidth) {
  SegmentRecorder recorder;
  render_stroke_text({0, 0}, "g", 16, 4, 0);
  double lowest = 0, rightmost = 0;
  for (const Point& p : recorder.ends()) {
    lowest = std::min(lowest, p.y);
    rightmost = std::max(rightmost, p.x);
  }
  EXPECT_FLOAT_EQ(lowest, -6);    // 3 units below the baseline, 2 high each
  EXPECT_FLOAT_EQ(rightmost, 3);  // 6 units, a half wide each
}

TEST_F(StrokeText, DrawsEveryCodeOfTildeInOrder) {
  SegmentRecorder recorder;
  render_stroke_text({0, 0}, "~", 8, 8, 0);
  const std::vector<Point> expected{{6, 5}, {5, 4}, {5, 4}, {4, 4}, {4, 4}, {3, 6}, {3, 6}, {2, 6}, {2, 6}, {0, 4}};
  const std::vector<Point> drawn = recorder.ends();
  ASSERT_EQ(drawn.size(), expected.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << i;
  }
}

TEST_F(StrokeText, CharactersWithoutAGlyphAdvanceWithoutDrawing) {
  for (char c : {' ', '\t', '\x1f', '\x7f', '\x80', '\xe9', '\xff'}) {
    SCOPED_TRACE(int(static_cast<unsigned char>(c)));
    SegmentRecorder recorder;
    const std::string text{c, 'L'};
    render_stroke_text({0, 0}, text.c_str(), 8, 8, 0);
    ASSERT_EQ(recorder.segments().size(), 2u);  // the L alone
    EXPECT_FLOAT_EQ(recorder.segments()[1].end.x, 8);
  }
}

}  // namespace
