// Running snaps: the offer shown while a point is asked for and the point a click takes, and the
// elements a snap looks at.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/device.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"
#include "qv/pictor_snap.hpp"
#include "qv/platform.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "support/line_and_circle.hpp"
#include "support/name_sets.hpp"
#include "support/png_image.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_input.hpp"

namespace pictor {
namespace {

constexpr Point LINE_END{-40, 0};  // an end of the scene's line
constexpr Point NAME_END{0.85, 0.2};

// The scene's line and circle in MAIN, and a finder that offers the line's end within 3 world
// units of it, as a square named "End".
class RunningSnaps : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_line_and_circle();
    close_structure("S");
    set_prompt({0.12, 0.12}, 1, 0);
    offer_the_end("End");
  }

  void offer_the_end(const char* name) {
    set_running_snap(
        "MAIN",
        [this, name](const Point& cursor, double pixel, SnapOffer& offer) {
          asked.push_back({cursor, pixel});
          if (std::hypot(cursor.x - LINE_END.x, cursor.y - LINE_END.y) > 3) return false;
          offer = {LINE_END, GLYPH_SQUARE, name};
          return true;
        },
        14, NAME_END);
  }

  static DevicePoint pixel_of(Point world) {
    current().renderer.current_view = find_view("MAIN");
    select_view_transform();
    return world_to_device(world);
  }
  static std::string at(const char* command, Point world) {
    const DevicePoint p = pixel_of(world);
    return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }

  InputResponse ask(NameSet classes, const std::string& script) {
    InputResponse r{};
    ScriptedInput input(script);
    request_input(classes, all_types(), "Locate", r);
    return r;
  }

  std::vector<std::pair<Point, double>> asked;  // what the finder was asked
};

using PixelSet = std::set<std::pair<int, int>>;

PixelSet differing(const Image& a, const Image& b) {
  PixelSet out;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) out.insert({x, y});
  return out;
}

TEST_F(RunningSnaps, AClickNearTheOfferTakesTheOfferedPointExactly) {
  const InputResponse r = ask(set_of({LOCATOR}), at("click", {-38.7, 1.1}));
  EXPECT_EQ(r.type, LOCATOR);
  EXPECT_EQ(r.point.x, LINE_END.x);
  EXPECT_EQ(r.point.y, LINE_END.y);
  EXPECT_STREQ(r.view, "MAIN");
  // Asked with the world point under the cursor and the size of a pixel there: at least the
  // way from one pixel to the next across.
  ASSERT_FALSE(asked.empty());
  EXPECT_NEAR(asked.back().first.x, -38.7, 0.5);
  EXPECT_NEAR(asked.back().first.y, 1.1, 0.5);
  const DevicePoint p = pixel_of({-38.7, 1.1});
  Point a, b;
  ASSERT_TRUE(ndc_to_world("MAIN", device_to_ndc(p), a));
  ASSERT_TRUE(ndc_to_world("MAIN", device_to_ndc({static_cast<int16_t>(p.x + 1), p.y}), b));
  EXPECT_GE(asked.back().second, b.x - a.x - 1e-12);
  EXPECT_LE(asked.back().second, 1.1 * (b.x - a.x));
}

TEST_F(RunningSnaps, WhereNothingIsOfferedOrTheSnapIsOffAClickTakesThePointUnderTheCursor) {
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "off" : "nothing offered");
    if (off) set_running_snap("MAIN", nullptr, 14, NAME_END);
    const InputResponse r = ask(set_of({LOCATOR}), at("click", off ? Point{-39, 0.5} : Point{-20, 20}));
    EXPECT_EQ(r.type, LOCATOR);
    EXPECT_NEAR(r.point.x, off ? -39 : -20, 0.5);
    EXPECT_NEAR(r.point.y, off ? 0.5 : 20, 0.5);
    EXPECT_NE(r.point.x, LINE_END.x);
  }
}

TEST_F(RunningSnaps, APickIsNotChanged) {
  const InputResponse r = ask(set_of({PICK, LOCATOR}), at("click", {-38.7, 0.1}));
  EXPECT_EQ(r.type, PICK);
  EXPECT_NEAR(r.pick.pick_point.x, -38.7, 0.5);
  EXPECT_NE(r.pick.pick_point.x, LINE_END.x);
}

TEST_F(RunningSnaps, TheGlyphShowsAtTheOfferedPointAfterAMoveAndGoesWithTheRequest) {
  offer_the_end("");
  ask(set_of({LOCATOR}),
      "screenshot before.png\n" + at("move", {-38.7, 1.1}) + "screenshot waiting.png\n" + at("click", {-38.7, 1.1}));
  ASSERT_TRUE(qv::platform::save_screenshot("after.png"));
  const Image before = read_png("before.png"), waiting = read_png("waiting.png"), after = read_png("after.png");
  ASSERT_GT(before.width, 0);
  // The square's outline, 9 pixels a side about the end's pixel.
  const DevicePoint end = pixel_of(LINE_END);
  PixelSet square;
  for (int k = -4; k <= 4; ++k)
    for (const auto& p :
         {std::pair{end.x + k, end.y - 4}, {end.x + k, end.y + 4}, {end.x - 4, end.y + k}, {end.x + 4, end.y + k}})
      square.insert(p);
  EXPECT_EQ(differing(before, waiting), square);
  // Only the prompt goes with the request: where the glyph stood is as it was.
  for (const auto& [x, y] : square) EXPECT_EQ(after.at(x, y), before.at(x, y));
}

TEST_F(RunningSnaps, TheNameShowsEndingAtItsPlaceWhileOffered) {
  ask(set_of({LOCATOR}), "screenshot before.png\n" + at("move", {-38.7, 1.1}) + "screenshot waiting.png\n" +
                             at("move", {-20, 20}) + "screenshot away.png\n" + at("click", {-20, 20}));
  const Image before = read_png("before.png"), waiting = read_png("waiting.png"), away = read_png("away.png");
  ASSERT_GT(before.width, 0);
  const DevicePoint end = ndc_to_device(NAME_END);
  // "End": three 8-pixel cells left of its end, on its baseline.
  int in_name = 0;
  for (const auto& [x, y] : differing(before, waiting))
    in_name += x >= end.x - 24 && x < end.x && y <= end.y && y > end.y - 14;
  EXPECT_GT(in_name, 10);
  EXPECT_TRUE(differing(before, away).empty());
}

TEST_F(RunningSnaps, TheCursorReadoutOfTheViewShowsTheOfferedPoint) {
  const Point readout_end{0.85, 0.13};
  set_cursor_readout("MAIN", readout_end);
  ask(set_of({LOCATOR}), at("move", {-38.7, 1.1}) + "screenshot offered.png\n" + at("move", {-20, 20}) +
                             "screenshot free.png\n" + at("click", {-20, 20}));
  const Image offered = read_png("offered.png"), free = read_png("free.png");
  ASSERT_GT(offered.width, 0);
  // In the prompt's colour 1, white on this screen; one decimal tells the view's pixels apart.
  const DevicePoint end = ndc_to_device(readout_end);
  EXPECT_EQ(text_at(offered, end.x - 10 * 8, end.y, 0xFFFFFF), "-40.0, 0.0");
  EXPECT_EQ(text_at(free, end.x - 11 * 8, end.y, 0xFFFFFF).substr(0, 2), "-2");
}

TEST_F(RunningSnaps, TheElementsAroundAPointAreThoseWhoseExtentComesNearIt) {
  // The scene's line (id 1) from (-40, 0) to (0, 0), its circle (id 2) of radius 10 about (20, 0).
  struct Case {
    const char* what;
    Point at;
    std::vector<int32_t> around, near;
  };
  const Case cases[] = {
      {"the circle's centre: around it, not near it", {20, 0}, {2}, {}},
      {"on the line", {-20, 0.2}, {1}, {1}},
      {"on the circle", {20, 9.9}, {2}, {2}},
      {"far from both", {-20, 30}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ElementHit hits[4];
    for (bool around : {true, false}) {
      const int32_t n = around ? find_elements_around("MAIN", c.at, 3, all_types(), hits, 4)
                               : find_elements_near("MAIN", c.at, 3, all_types(), hits, 4);
      std::vector<int32_t> ids;
      for (int32_t k = 0; k < n; ++k) ids.push_back(hits[k].element.id);
      EXPECT_EQ(ids, around ? c.around : c.near) << (around ? "around" : "near");
    }
  }
  EXPECT_EQ(find_elements_around("NONE", {0, 0}, 3, all_types(), nullptr, 0), 0);
  EXPECT_EQ(log_lines(), Lines{"View in FIND ELEMENTS AROUND does not exist NONE"});
}

TEST_F(RunningSnaps, ANameEndThatIsNotFiniteIsRefused) {
  set_running_snap("MAIN", nullptr, 1, {NAN, 0});
  EXPECT_EQ(log_lines(), Lines{"The position specified in SET RUNNING SNAP is out of range "});
}

}  // namespace
}  // namespace pictor
