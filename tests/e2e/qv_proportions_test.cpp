// What qv shows is geometrically true: a world circle is round in the screen as a person sees
// it on every adapter, while the plain screenshot keeps the device's own pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/svg_image.hpp"
#include "support/text_file.hpp"

namespace {

constexpr double RADIUS = 30;

// A circle of RADIUS about the origin, through three typed points.
Session& circle_about_origin(Session& s) {
  return s.choose("Circles")
      .choose("3 points")
      .coordinate({RADIUS, 0})
      .coordinate({0, RADIUS})
      .coordinate({-RADIUS, 0});
}

TEST(QvProportions, AsSeenAWorldCircleIsRoundOnEveryAdapter) {
  for (const Adapter& a : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    Session s(a);
    circle_about_origin(s).screenshot("seen.png as-seen").screenshot("pixels.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const Session::Run period = run_qv(std::string("--adapter ") + a.name +
                                       " --headless --aspect 4:3 --scale 2 --screenshot monitor.png --as-seen");
    ASSERT_EQ(period.status, 0) << period.err;

    // The plain screenshot is the device's pixels; as seen, the screen is as wide as the window,
    // and as high as the period's monitor made it when asked for, at the scale asked for.
    const Image pixels = read_png("pixels.png"), seen = read_png("seen.png"), monitor = read_png("monitor.png");
    EXPECT_EQ(pixels.width, a.width);
    EXPECT_EQ(pixels.height, a.height);
    const int wide = std::max(a.width, 640);
    ASSERT_EQ(seen.width, wide);
    EXPECT_EQ(monitor.width, 2 * wide);
    EXPECT_EQ(monitor.height, 2 * wide * 3 / 4);

    int x = 0, y = 0;
    s.pixel_of({0, 0}, x, y);
    const int seen_x = x * seen.width / a.width, seen_y = y * seen.height / a.height;
    const int reach = static_cast<int>(seen.width * 0.0075 * RADIUS * 1.2);
    const Extent e = extent_about(seen, seen_x, seen_y, reach);
    ASSERT_GT(e.width, reach);
    EXPECT_NEAR(static_cast<double>(e.width) / e.height, 1, 0.01) << e.width << " x " << e.height;
  }
}

// The drawing area's SVG, rendered at its own size: the circle is round, and takes the same
// share of the picture's width whichever adapter exported it.
TEST(QvProportions, TheSvgOfTheDrawingIsInTrueProportionsAndTheSameOnEveryAdapter) {
  for (const Adapter& a : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    Session s(a);
    const Session::Run run = circle_about_origin(s).run("--export-view view.svg");
    ASSERT_EQ(run.status, 0) << run.err;
    const Image svg = render_svg("view.svg");
    ASSERT_GT(svg.width, 0) << "rsvg-convert (librsvg2-bin) renders the SVG";
    const Window w = first_window(a);
    EXPECT_NEAR(static_cast<double>(svg.height) / svg.width, (w.max.y - w.min.y) / (w.max.x - w.min.x), 0.01);
    const int reach = static_cast<int>(svg.width * RADIUS / 100 * 1.2);
    const Extent e = extent_about(svg, svg.width / 2, svg.height / 2, reach);
    EXPECT_NEAR(static_cast<double>(e.width) / e.height, 1, 0.01) << e.width << " x " << e.height;
    EXPECT_NEAR(static_cast<double>(e.width) / svg.width, 2 * RADIUS / 100, 0.01) << e.width << " of " << svg.width;
  }
}

}  // namespace
