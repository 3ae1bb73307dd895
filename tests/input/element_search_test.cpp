// FIND ELEMENTS NEAR and SELECT ELEMENTS: the nearest outline within an aperture of pixels,
// and window and crossing selections, by hand and against independent formulas on drawings
// large enough for the pick index.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"

using namespace pictor;

namespace {

using Number = decltype(Point::x);
using Ids = std::vector<int32_t>;

NameSet every_type() {
  NameSet all = 0;
  name_set_fill(all);
  return all;
}

// The screen view "V" shows "S": 100 units across 640 pixels and 80 up 480, so a pixel's
// longer side is 80 / 479 units.
class ElementSearch : public ScreenStore {};

const double PIXEL = 1 / 5.9875;

std::vector<ElementHit> near(Point p, double pixels) {
  std::vector<ElementHit> hits(find_elements_near("V", p, pixels, every_type(), nullptr, 0));
  EXPECT_EQ(find_elements_near("V", p, pixels, every_type(), hits.data(), int32_t(hits.size())), int32_t(hits.size()));
  return hits;
}

Ids ids_of(const std::vector<ElementHit>& hits) {
  Ids ids;
  for (const ElementHit& h : hits) ids.push_back(h.element.id);
  return ids;
}

Ids selected(Point a, Point b, bool crossing) {
  std::vector<ElementHit> hits(select_elements("V", a, b, crossing, every_type(), nullptr, 0));
  select_elements("V", a, b, crossing, every_type(), hits.data(), int32_t(hits.size()));
  return ids_of(hits);
}

TEST_F(ElementSearch, TheNearestOutlineComesFirstWithItsDistance) {
  set_element_id(1), draw_circle({0, 0}, 10);
  set_element_id(2), draw_line({-20, 11}, {20, 11});
  set_element_id(3), draw_rectangle({30, 0}, 10, 10, 0, 0);
  set_element_id(4), draw_text(1, {-40, -30}, "abc", 4, 3, 0);
  set_element_id(5), draw_arc({0, -20}, 5, 0, 90);
  struct Case {
    Point at;
    Ids found;
    double first_distance;
  } cases[] = {
      {{0, 10.6f}, {2, 1}, 0.4},     // the line is nearer than the circle
      {{-0.5f, 9.5f}, {1}, 0.48685},  // only the circle within 5 pixels (0.835 units)
      {{35.5f, 2}, {3}, 0.5},        // a side of the rectangle, its inside not
      {{30, 0}, {}, 0},
      {{-35, -29}, {4}, 0},          // inside the text's box
      {{-4, -20}, {}, 0},            // on the arc's circle, off its sweep
      {{5.3f, -20}, {5}, 0.3},
      {{-0.5f, -15.2f}, {5}, 0.5385},  // beside the end at 90 degrees: to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    const std::vector<ElementHit> hits = near(c.at, 5);
    EXPECT_EQ(ids_of(hits), c.found);
    if (!hits.empty()) {
      EXPECT_NEAR(hits[0].distance, c.first_distance, 2e-3);
      EXPECT_STREQ(hits[0].structure, "S");
    }
  }
  // A wider aperture in pixels reaches further in world units.
  EXPECT_EQ(ids_of(near({0, 10.6f}, 0.4 / PIXEL - 0.1)), (Ids{}));
  EXPECT_EQ(ids_of(near({0, 10.6f}, 0.4 / PIXEL + 0.1)), (Ids{2}));
}

TEST_F(ElementSearch, OnATieTheElementDrawnLastComesFirst) {
  for (int32_t id : {1, 2, 3}) set_element_id(id), draw_line({-10, 0}, {10, 0});
  EXPECT_EQ(ids_of(near({0, 0.2f}, 5)), (Ids{3, 2, 1}));
  ElementHit nearest;
  EXPECT_EQ(find_elements_near("V", {0, 0.2f}, 5, every_type(), &nearest, 1), 3);
  EXPECT_EQ(nearest.element.id, 3);
  NameSet circles = 0;
  name_set_add(circles, CIRCLE);
  EXPECT_EQ(find_elements_near("V", {0, 0.2f}, 5, circles, &nearest, 1), 0);
}

TEST_F(ElementSearch, ALineAsLongAsDoublesReachIsFoundAlongIt) {
  set_element_id(1), draw_line({0, 0}, {1.7e308, 1.7e308});
  set_element_id(2), draw_line({-0.85e308, -20}, {0.9e308, -20});
  EXPECT_EQ(ids_of(near({1, 1.2f}, 5)), (Ids{1}));
  EXPECT_EQ(ids_of(near({3, -20.3f}, 5)), (Ids{2}));
}

TEST_F(ElementSearch, SearchesRefuseWhatTheyCannotTake) {
  set_element_id(1), draw_line({-10, 0}, {10, 0});
  struct Case {
    int32_t (*call)();
    const char* message;
  } cases[] = {
      {[] { return find_elements_near("NONE", {0, 0}, 5, every_type(), nullptr, 0); },
       "View in FIND ELEMENTS NEAR does not exist"},
      {[] { return find_elements_near("V", {NAN, 0}, 5, every_type(), nullptr, 0); },
       "The point or aperture specified in FIND ELEMENTS NEAR is not valid"},
      {[] { return find_elements_near("V", {0, 0}, -1, every_type(), nullptr, 0); },
       "The point or aperture specified in FIND ELEMENTS NEAR is not valid"},
      {[] { return find_elements_near("V", {0, 0}, 5, every_type(), nullptr, 1); },
       "Room in FIND ELEMENTS NEAR is missing"},
      {[] { return select_elements("V", {-20, -20}, {INFINITY, 1}, false, every_type(), nullptr, 0); },
       "The corners specified in SELECT ELEMENTS are not finite"},
      {[] { return select_elements("NONE", {-20, -20}, {20, 20}, false, every_type(), nullptr, 0); },
       "View in SELECT ELEMENTS does not exist"},
      {[] {
         close_view("V");
         return select_elements("V", {-20, -20}, {20, 20}, false, every_type(), nullptr, 0);
       },
       "View in SELECT ELEMENTS is closed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.message;
    EXPECT_STREQ(last_error().message, c.message);
  }
}

TEST_F(ElementSearch, AWindowTakesWhatLiesInsideAndACrossingWhatItTouchesToo) {
  set_element_id(1), draw_line({1, 1}, {2, 2});      // inside
  set_element_id(2), draw_line({1, 1}, {20, 2});     // crosses an edge
  set_element_id(3), draw_circle({5, 5}, 30);        // holds the box, touches nothing
  set_element_id(4), draw_circle({10, 5}, 6);        // its outline crosses the box
  set_element_id(5), draw_marker(MARKER_PLUS, {9, 9});
  set_element_id(6), draw_text(1, {-4, 4}, "abcd", 2, 2, 0);  // its box reaches into the box
  set_element_id(7), draw_line({12, 12}, {14, 14});  // away
  EXPECT_EQ(selected({0, 0}, {10, 10}, false), (Ids{1, 5}));
  EXPECT_EQ(selected({10, 10}, {0, 0}, true), (Ids{1, 2, 4, 5, 6}));
}

// The distance from p to the segment, by the projection onto its line.
double distance_to(Point p, Point a, Point b) {
  const double dx = double{b.x} - a.x, dy = double{b.y} - a.y;
  const double t = std::clamp(((double{p.x} - a.x) * dx + (double{p.y} - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether the segment meets the box: an end inside, or a crossing of one of its four edges.
bool meets(Point a, Point b, Point lo, Point hi) {
  auto inside = [&](Point p) { return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y; };
  if (inside(a) || inside(b)) return true;
  auto cross = [](Point p, Point q, Point r) {
    return (double{q.x} - p.x) * (double{r.y} - p.y) - (double{q.y} - p.y) * (double{r.x} - p.x);
  };
  auto intersect = [&](Point p, Point q, Point r, Point s) {
    return cross(p, q, r) * cross(p, q, s) <= 0 && cross(r, s, p) * cross(r, s, q) <= 0;
  };
  const Point corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int k = 0; k < 4; ++k)
    if (intersect(a, b, corners[k], corners[(k + 1) % 4])) return true;
  return false;
}

// Enough segments for the pick index; what it finds is what a look at every one finds.
TEST_F(ElementSearch, LargeDrawingsGiveWhatTheFormulasGive) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-45, 45), step(-6, 6);
  struct Segment {
    Point a, b;
  };
  std::vector<Segment> segments;
  for (int32_t id = 0; id < 2000; ++id) {
    const Point a{Number(coordinate(random)), Number(coordinate(random))};
    const Point b{Number(a.x + step(random)), Number(a.y + step(random))};
    set_element_id(id);
    draw_line(a, b);
    segments.push_back({a, b});
  }
  const double aperture = 5 * PIXEL;
  for (int round = 0; round < 100; ++round) {
    // Inside the window, where the view shows what there is to find.
    const Point p{Number(coordinate(random)), Number(std::clamp(coordinate(random), -39.0, 39.0))};
    std::vector<std::pair<double, int32_t>> expected;
    for (int32_t id = 0; id < int32_t(segments.size()); ++id) {
      const double d = distance_to(p, segments[id].a, segments[id].b);
      if (d <= aperture) expected.push_back({d, -id});
    }
    std::sort(expected.begin(), expected.end());
    Ids expected_ids;
    for (const auto& [d, id] : expected) expected_ids.push_back(-id);
    EXPECT_EQ(ids_of(near(p, 5)), expected_ids) << round;

    const Point c{Number(coordinate(random)), Number(std::clamp(coordinate(random), -39.0, 39.0))};
    const Point lo{std::min(p.x, c.x), std::min(p.y, c.y)}, hi{std::max(p.x, c.x), std::max(p.y, c.y)};
    Ids window, crossing;
    for (int32_t id = 0; id < int32_t(segments.size()); ++id) {
      const Segment& s = segments[id];
      auto inside = [&](Point q) { return lo.x <= q.x && q.x <= hi.x && lo.y <= q.y && q.y <= hi.y; };
      if (inside(s.a) && inside(s.b)) window.push_back(id);
      if (meets(s.a, s.b, lo, hi)) crossing.push_back(id);
    }
    EXPECT_EQ(selected(p, c, false), window) << round;
    EXPECT_EQ(selected(p, c, true), crossing) << round;
  }
}

}  // namespace
