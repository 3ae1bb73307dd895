// The tour of the README replayed: the drawing it builds, and what its screenshots show.
#include <gtest/gtest.h>

#include "qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

constexpr uint32_t RED = 0xAA0000, BLUE = 0x0000AA;

TEST(QvTour, BuildsTheDrawingOfTheReadmeAndShowsItAsItGoes) {
  TemporaryDirectory directory;
  const Session::Run run = run_qv("--headless --script " EXAMPLES_DIR "/tour.qvs tour.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.messages(), Lines{});
  const Elements drawing = run.drawing();
  EXPECT_TRUE(drawing_is(drawing, {
                                      {0, line({-40, -30}, {40, -30})},
                                      {1, line({40, -30}, {-40, 30})},
                                      {2, line({-40, -30}, {-40, 30})},
                                      {3, line({0, 40}, {40, 40})},
                                      {4, line({-40, -40}, {40, -40})},
                                      {5, line({30, 30}, {4.8f, -3.6f})},
                                      {6, circle({30, 10}, 10)},
                                      {7, circle({-20, -10}, 20)},
                                      {8, circle({-36, -26}, 4)},
                                      {9, circle({-11, 35}, 5)},
                                      {10, line({0, 20}, {30, 20})},
                                      {11, line({-23.850348f, 9.625871f}, {28.074825f, 19.812935f})},
                                      {12, marker({37.5f, 40})},
                                  }));
  for (const Element& e : drawing) EXPECT_EQ(e.color, e.id < 10 ? 2 : 4) << e;

  // Each stage on the screen at the first window: the base, the incircle, the tangents.
  const Session first;
  const auto shows = [&](const char* file, qv::Point world, uint32_t colour) {
    const Image shot = read_png(file);
    int x = 0, y = 0;
    first.pixel_of(world, x, y);
    return shot.width == 640 && shot.height == 480 && pixels_in(shot, colour, x - 2, y - 2, x + 2, y + 2) > 0;
  };
  EXPECT_TRUE(shows("tour-lines.png", {0, -30}, RED));
  EXPECT_FALSE(shows("tour-lines.png", {-20, 10}, RED));  // no incircle yet
  EXPECT_TRUE(shows("tour-circles.png", {-20, 10}, RED));
  EXPECT_TRUE(shows("tour-drawing.png", {15, 20}, BLUE));
  EXPECT_TRUE(shows("tour-drawing.png", {37.5f, 40}, BLUE));
  // Zoomed and panned: the base is no longer where it was.
  EXPECT_FALSE(shows("tour.png", {0, -30}, RED));
}

}  // namespace
