// The tour of the README replayed: the drawing it builds, and what its screenshots show.
#include <gtest/gtest.h>

#include "qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

// The tour names what it clicks, so the same script builds the same drawing on every adapter.
// Its second colour is blue, which the one-bit screen shows as lit, its white.
TEST(QvTour, BuildsTheDrawingOfTheReadmeAndShowsItAsItGoesOnEveryAdapter) {
  for (const Adapter& a : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    const Session::Run run =
        run_qv(std::string("--adapter ") + a.name + " --headless --script " EXAMPLES_DIR "/tour.qvs tour.qvd");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.messages(), Lines{});
    const Elements drawing = run.drawing();
    EXPECT_TRUE(drawing_is(drawing, {
                                        {0, line({-40, -30}, {40, -30})},
                                        {1, line({40, -30}, {-40, 30})},
                                        {2, line({-40, -30}, {-40, 30})},
                                        {3, line({0, 40}, {40, 40})},
                                        {4, line({-40, -40}, {40, -40})},
                                        {5, line({30, 30}, {4.8, -3.6})},
                                        {6, circle({30, 10}, 10)},
                                        {7, circle({-20, -10}, 20)},
                                        {8, circle({-36, -26}, 4)},
                                        {9, circle({-11, 35}, 5)},
                                        {10, line({0, 20}, {30, 20})},
                                        {11, line({-23.850348, 9.625871}, {28.074825, 19.812935})},
                                        {12, marker({37.5, 40})},
                                    }));
    const int second_colour = a.width == HERCULES.width ? 1 : 4;
    for (const Element& e : drawing) EXPECT_EQ(e.color, e.id < 10 ? 2 : second_colour) << e;

    // Each stage on the screen at the first window: the base, the incircle, the tangents.
    const Session first(a);
    const auto shows = [&](const char* file, qv::Point world) {
      const Image shot = read_png(file);
      if (shot.width != a.width || shot.height != a.height) return false;
      int x = 0, y = 0;
      first.pixel_of(world, x, y);
      const uint32_t ground = shot.at(shot.width - 3, shot.height / 2);  // the drawing area's right edge
      return unlike_around(shot, x, y, 2, ground) > 0;
    };
    EXPECT_TRUE(shows("tour-lines.png", {0, -30}));
    EXPECT_FALSE(shows("tour-lines.png", {-20, 10}));  // no incircle yet
    EXPECT_TRUE(shows("tour-circles.png", {-20, 10}));
    EXPECT_TRUE(shows("tour-drawing.png", {15, 20}));
    EXPECT_TRUE(shows("tour-drawing.png", {37.5, 40}));
    // Zoomed and panned: the base is no longer where it was.
    EXPECT_FALSE(shows("tour.png", {0, -30}));
  }
}

}  // namespace
