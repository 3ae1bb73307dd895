// Editing sets of elements by id: every kind carried exactly through moves, turns, scales and
// mirrors, copies, deletions, replacements and explosions, the screen that follows them, and
// the change journal that plays them back.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/instance.hpp"
#include "kernel/store.hpp"
#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/log.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

using Number = decltype(Point::x);
using Ids = std::vector<int32_t>;
// What the numbers of an element hold, a little widened for the arithmetic on the way.
const double CLOSE = 64 * std::numeric_limits<Number>::epsilon();

// The tests draw into "S" and read it back, mostly without opening it first, so they rely on the
// base fixture to leave "S" open. A test that calls fresh_store() has to open it again itself.
class BatchEditing : public ScreenStore {};

// The elements of the structure in drawing order.
std::vector<ElementBody> elements(const char* structure = "S") {
  std::vector<ElementBody> found;
  ElementBody body;
  // Mode 0 starts at the first element and mode 1 steps on from there; the walk ends at the first
  // call that returns false. An unknown or empty structure therefore gives an empty list rather
  // than a failure.
  for (int16_t mode = 0; inquire_elements(mode, structure, body); mode = 1) found.push_back(body);
  return found;
}

Ids ids(const char* structure = "S") {
  Ids found;
  for (const ElementBody& b : elements(structure)) found.push_back(b.id);
  return found;
}

ElementBody only_element_of(const char* structure) {
  const std::vector<ElementBody> all = elements(structure);
  // A function that returns a value cannot use ASSERT, so a wrong count is noted here and the next
  // line keeps front() from being called on an empty vector.
  EXPECT_EQ(all.size(), 1u);
  return all.empty() ? ElementBody{} : all.front();
}

// The drawing file of the structure, byte for byte: ids, order and every number.
std::string saved(const char* structure = "S") {
  // Each call overwrites the same file, so states are compared through the returned text and not
  // through the file.
  EXPECT_TRUE(save_structure(structure, "saved.qvd"));
  return file_text("saved.qvd");
}

// One element of each kind, with the id 1 to 12 in the order of the kinds, in "S" opened now;
// its reference places the empty "ELSEWHERE".
void draw_every_kind() {
  // The structure the reference names is opened first so that it exists by the time the reference
  // is drawn; opening "S" afterwards makes it the target of the draws below.
  open_structure("ELSEWHERE");
  open_structure("S");
  const Point polyline[] = {{0, 0}, {1, 0}, {1, 1}};
  const Point curve[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
  int32_t id = 1;
  // An id stays in force for all later draws until another is set, so each draw below is paired
  // with its own next() by the comma operator.
  auto next = [&] { set_element_id(id++); };
  next(), draw_marker(MARKER_STAR, {1, 5});
  next(), draw_line({2, 0}, {2, 3});
  next(), draw_circle({3, 1}, 2);
  next(), draw_arc({0, 0}, 1, 30, 60);
  next(), draw_rectangle({2, 2}, 4, 2, 0.5, 10);
  next(), draw_ellipse({0, 0}, 3, 1, 350);
  next(), draw_arrow({1, 1}, 2, 1, 0);
  next(), draw_polyline(MARKER_NONE, 0, 3, polyline);
  next(), draw_bezier(curve);
  next(), draw_text(1, {0, 0}, "ab", 2, 1, 0);
  next(), draw_text(0, {2, 0}, "cd", 0, 0, 0);
  next(), draw_reference("ELSEWHERE", {0, 0}, 0, 1);
}

// Gives the first element with the id in drawing order. A missing id fails the test but returns a
// zeroed body, so the caller's own expectations still run.
ElementBody with_id(int32_t id) {
  for (const ElementBody& b : elements())
    if (b.id == id) return b;
  ADD_FAILURE() << "no element " << id;
  return {};
}

// Transforms by the ids now in "S" and returns how many elements were changed, which the callers
// compare with the number they drew.
int32_t transform_all(const Transform& t) {
  const Ids all = ids();
  return transform_elements("S", int32_t(all.size()), all.data(), t);
}

// A quarter turn about (1, 0) takes (x, y) to (1 - y, x - 1); every kind keeps its kind.
TEST_F(BatchEditing, AQuarterTurnCarriesEveryKindExactly) {
  draw_every_kind();
  // The count takes in the reference too: its placement is transformed, while the structure it
  // names is left alone.
  EXPECT_EQ(transform_all(rotation_about({1, 0}, 90)), 12);
  EXPECT_EQ(ids(), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  const ElementBody marker = with_id(1), line = with_id(2), circle = with_id(3), arc = with_id(4);
  // The marker drawn at (1, 5) goes to (1 - 5, 1 - 1) = (-4, 0).
  EXPECT_EQ(marker.marker.x, -4);
  EXPECT_EQ(marker.marker.y, 0);
  EXPECT_EQ(marker.marker.marker, MARKER_STAR);
  EXPECT_EQ((std::vector<double>{line.line.x1, line.line.y1, line.line.x2, line.line.y2}),
            (std::vector<double>{1, 1, -2, 1}));
  EXPECT_EQ((std::vector<double>{circle.circle.x, circle.circle.y, circle.circle.radius}),
            (std::vector<double>{0, 2, 2}));
  // A turn adds to the start angle, 30 + 90 = 120, and leaves the sweep as it was.
  EXPECT_EQ((std::vector<double>{arc.arc.x, arc.arc.y, arc.arc.radius, arc.arc.start_angle, arc.arc.sweep_angle}),
            (std::vector<double>{1, -1, 1, 120, 60}));
  const RectData rect = with_id(5).rect;
  EXPECT_EQ((std::vector<double>{rect.x, rect.y, rect.length, rect.rect_width, rect.corner_radius, rect.angle}),
            (std::vector<double>{-1, 1, 4, 2, 0.5, 100}));
  const EllipseData ellipse = with_id(6).ellipse;
  // Angles come back within one full turn: 350 + 90 = 440 is stored as 80.
  EXPECT_EQ((std::vector<double>{ellipse.x, ellipse.y, ellipse.x_radius, ellipse.y_radius, ellipse.angle}),
            (std::vector<double>{1, -1, 3, 1, 80}));
  const ArrowData arrow = with_id(7).arrow;
  EXPECT_EQ((std::vector<double>{arrow.x, arrow.y, arrow.arrow_height, arrow.arrow_width, arrow.angle}),
            (std::vector<double>{0, 0, 2, 1, 90}));
  const ElementBody polyline = with_id(8);
  // The count must hold before the points are indexed, so this one stops the test.
  ASSERT_EQ(polyline.polyline.count, 3);
  EXPECT_EQ((std::vector<double>{polyline.polyline.points[0].x, polyline.polyline.points[0].y,
                                 polyline.polyline.points[2].x, polyline.polyline.points[2].y}),
            (std::vector<double>{1, -1, 0, 0}));
  const ElementBody bezier = with_id(9);
  EXPECT_EQ((std::vector<double>{bezier.curve.points[3].x, bezier.curve.points[3].y}), (std::vector<double>{1, 3}));
  const TextData stroke = with_id(10).text, bitmap = with_id(11).text;
  EXPECT_EQ((std::vector<double>{stroke.x, stroke.y, stroke.text_height, stroke.text_width, stroke.angle}),
            (std::vector<double>{1, -1, 2, 1, 90}));
  // The text of mode 0 moves with its anchor, (2, 0) to (1, 1), but keeps angle 0, whereas the
  // stroke text above turns to 90.
  EXPECT_EQ((std::vector<double>{bitmap.x, bitmap.y, bitmap.angle, double(bitmap.text_mode)}),
            (std::vector<double>{1, 1, 0, 0}));
  // Points are row vectors here: x' = x * m00 + y * m10 + m20 and y' = x * m01 + y * m11 + m21.
  // The turn x' = 1 - y, y' = x - 1 thus reads 0, 1, -1, 0, 1, -1. Binding the reference to a
  // member keeps the temporary body alive to the end of the test.
  const Transform& placement = with_id(12).ref.transform;
  EXPECT_EQ((std::vector<double>{placement.m00, placement.m01, placement.m10, placement.m11, placement.m20,
                                 placement.m21}),
            (std::vector<double>{0, 1, -1, 0, 1, -1}));
  EXPECT_TRUE(log_lines().empty());
}

// A mirror flips an arc's sweep and turns what is symmetric about its own axis; a text stays
// readable in the mirrored box, reading the way nearer its own.
TEST_F(BatchEditing, AMirrorFlipsArcsAndKeepsTextsReadable) {
  // A mirror about the x axis takes an angle a to -a, so the arc's start 30 becomes 330 and the
  // rectangle's 10 becomes 350. About the y axis a goes to 180 - a, giving 150 and 170. Both
  // reverse the arc's sweep from 60 to -60.
  struct Case {
    const char* mirror;
    Point p, q;
    double arc_start, arc_sweep, rect_angle, text_x, text_y, text_angle;
  } cases[] = {
      // About the x axis: y goes to -y; the text "ab" (1, 1)..(3, 3) fills (1, -3)..(3, -1).
      {"x axis", {0, 0}, {5, 0}, 330, -60, 350, 1, -3, 0},
      // About the y axis: x goes to -x; it fills (-3, 1)..(-1, 3), still reading rightwards.
      {"y axis", {0, -1}, {0, 1}, 150, -60, 170, -3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror);
    // Each case starts from untouched elements; without a new store the second mirror would act on
    // the result of the first, and the ids would occur twice.
    fresh_store();
    open_screen_view("V");
    open_structure("S");
    post_structure_to_view("S", "V");
    set_element_id(1), draw_arc({0, 2}, 1, 30, 60);
    set_element_id(2), draw_rectangle({0, 0}, 4, 2, 0, 10);
    set_element_id(3), draw_text(1, {1, 1}, "ab", 2, 1, 0);
    EXPECT_EQ(transform_all(mirror_about(c.p, c.q)), 3);
    const ArcData arc = with_id(1).arc;
    EXPECT_EQ(std::fabs(arc.x), 0);
    // The centre (0, 2) goes to (0, -2) in the first case and stays put in the second, so the size
    // alone is compared to fit both.
    EXPECT_EQ(std::fabs(arc.y), 2);
    EXPECT_EQ(arc.start_angle, c.arc_start);
    EXPECT_EQ(arc.sweep_angle, c.arc_sweep);
    EXPECT_EQ(with_id(2).rect.angle, c.rect_angle);
    const TextData text = with_id(3).text;
    EXPECT_EQ((std::vector<double>{text.x, text.y, text.angle, text.text_height}),
              (std::vector<double>{c.text_x, c.text_y, c.text_angle, 2}));
  }
}

// The points an element's fields stand for, in the order the fields give them.
std::vector<Point> characteristic_points(const ElementBody& b) {
  std::vector<Point> points;
  // Coordinates are narrowed to the type the store holds, so expected and actual points carry the
  // same kind of rounding.
  auto at = [&](double x, double y) {
    Point p;
    p.x = Number(x);
    p.y = Number(y);
    points.push_back(p);
  };
  auto polar = [&](double x, double y, double r, double degrees) {
    at(x + r * std::cos(degrees * std::numbers::pi / 180), y + r * std::sin(degrees * std::numbers::pi / 180));
  };
  // The four corners of a box given by its centre and half sides, counter-clockwise in its own
  // axes from (+hx, +hy), then turned by the angle.
  auto box = [&](double x, double y, double hx, double hy, double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180), s = std::sin(degrees * std::numbers::pi / 180);
    for (auto [u, v] : {std::pair{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}}) at(x + u * c - v * s, y + u * s + v * c);
  };
  switch (b.type) {
    case LINE: at(b.line.x1, b.line.y1), at(b.line.x2, b.line.y2); break;
    // The centre says nothing about the size, so the random test compares the radius separately.
    case CIRCLE: at(b.circle.x, b.circle.y); break;
    case ARC:
      // The middle point tells which way the arc runs: 30 with sweep 60 and 30 with sweep -300
      // share both ends but not the middle.
      for (double f : {0.0, 0.5, 1.0}) polar(b.arc.x, b.arc.y, b.arc.radius, b.arc.start_angle + f * b.arc.sweep_angle);
      break;
    case RECT: box(b.rect.x, b.rect.y, b.rect.length / 2, b.rect.rect_width / 2, b.rect.angle); break;
    case ELLIPSE:
      // At 90 and 270 the remainder by 180 is not zero, which picks the y radius; at 0 and 180 the
      // x radius is used.
      for (double a : {0, 90, 180, 270})
        polar(b.ellipse.x, b.ellipse.y, int(a) % 180 ? b.ellipse.y_radius : b.ellipse.x_radius, b.ellipse.angle + a);
      break;
    case ARROW:
      // The arrow is the point (x, y) and two corners lying arrow_height behind it, half of
      // arrow_width to either side. Each corner is reached by its distance, the hypotenuse of
      // those two, and by the backward direction angle + 180 swung by the arctangent of their
      // ratio.
      at(b.arrow.x, b.arrow.y);
      polar(b.arrow.x, b.arrow.y, std::hypot(b.arrow.arrow_height, b.arrow.arrow_width / 2),
            b.arrow.angle + 180 + std::atan2(b.arrow.arrow_width / 2, b.arrow.arrow_height) * 180 / std::numbers::pi);
      polar(b.arrow.x, b.arrow.y, std::hypot(b.arrow.arrow_height, b.arrow.arrow_width / 2),
            b.arrow.angle + 180 - std::atan2(b.arrow.arrow_width / 2, b.arrow.arrow_height) * 180 / std::numbers::pi);
      break;
    case TEXT: {
      // The box is two characters long because the texts measured here are "ab"; a string of
      // another length would need another factor.
      const double length = 2 * b.text.text_width, h = b.text.text_height;
      const double c = std::cos(b.text.angle * std::numbers::pi / 180), s = std::sin(b.text.angle * std::numbers::pi / 180);
      for (auto [u, v] : {std::pair{0.0, 0.0}, {length, 0.0}, {length, h}, {0.0, h}})
        at(b.text.x + u * c - v * s, b.text.y + u * s + v * c);
      break;
    }
    // Other kinds give no points, so a caller looping over the result would check nothing for
    // them.
    default: break;
  }
  return points;
}

Point mapped(const Point& p, const Transform& m) {
  Point q;
  // The sums are done in double and narrowed once at the end, which keeps the expected point at
  // least as exact as the stored one.
  q.x = Number(double{p.x} * m.m00 + double{p.y} * m.m10 + m.m20);
  q.y = Number(double{p.x} * m.m01 + double{p.y} * m.m11 + m.m21);
  return q;
}

// Each transformed element stands for the images of the original's points; shapes symmetric
// about their axes (rectangles, ellipses, arrows, a text's box) as a set, the others in order.
TEST_F(BatchEditing, RandomSimilaritiesCarryEachKindsPointsToTheirImages) {
  // A fixed seed makes a failing round come up again on the next run; SCOPED_TRACE below names it.
  std::mt19937 random(25);
  std::uniform_real_distribution<double> coordinate(-30, 30), angle(0, 360), size(0.5, 5);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    fresh_store();
    open_structure("S");
    const Point at{Number(coordinate(random)), Number(coordinate(random))};
    const Number a = Number(size(random)), b = Number(size(random)), turn = Number(angle(random));
    // All seven elements share the id 1, so the single id passed further down carries them
    // together and the call must return 7.
    set_element_id(1);
    draw_line(at, {Number(coordinate(random)), Number(coordinate(random))});
    draw_circle(at, a);
    draw_arc(at, a, turn, Number(angle(random) - 180));
    draw_rectangle(at, a, b, 0, turn);
    draw_ellipse(at, a, b, turn);
    draw_arrow(at, a, b, turn);
    draw_text(1, at, "ab", a, b, turn);
    const std::vector<ElementBody> before = elements();
    Transform t;
    switch (round % 3) {
      case 0: t = rotation_about({Number(coordinate(random)), Number(coordinate(random))}, angle(random)); break;
      // Factors from 0.5 to 5 stay clear of zero, which the call refuses as a transform.
      case 1: t = scaling_about({Number(coordinate(random)), Number(coordinate(random))}, size(random)); break;
      default: t = mirror_about(at, {Number(coordinate(random)), Number(coordinate(random))}); break;
    }
    const int32_t one = 1;
    ASSERT_EQ(transform_elements("S", 1, &one, t), 7) << last_error().message;
    const std::vector<ElementBody> after = elements();
    for (size_t k = 0; k < before.size(); ++k) {
      SCOPED_TRACE(before[k].type);
      ASSERT_EQ(after[k].type, before[k].type);
      std::vector<Point> expected = characteristic_points(before[k]);
      for (Point& p : expected) p = mapped(p, t);
      std::vector<Point> actual = characteristic_points(after[k]);
      // A mirror reverses the order of corners round a box, and a text may then start from another
      // corner, so for these kinds the image of corner k need not be corner k of the result.
      const bool as_set = before[k].type == RECT || before[k].type == ELLIPSE || before[k].type == ARROW ||
                          before[k].type == TEXT;
      // The loop has to take p by reference: for ordered kinds its index is found from its address
      // within expected.
      for (const Point& p : expected) {
        auto distance = [&](const Point& q) { return std::hypot(double{q.x} - p.x, double{q.y} - p.y); };
        const auto nearest = as_set ? std::min_element(actual.begin(), actual.end(),
                                                       [&](const Point& u, const Point& v) { return distance(u) < distance(v); })
                                    : actual.begin() + (&p - expected.data());
        // The tolerance is absolute although coordinates grow: scaling by 5 about -30 takes 30 to
        // -30 + 5 * 60 = 270.
        EXPECT_LT(distance(*nearest), 600 * CLOSE) << p.x << ", " << p.y;
      }
      if (before[k].type == CIRCLE) {
        // The length of the matrix's first row is the scale factor: 3 and 0 give 3 for a scaling
        // by 3, while 0 and 1 give 1 for a quarter turn.
        EXPECT_NEAR(after[k].circle.radius, before[k].circle.radius * std::hypot(double{t.m00}, double{t.m01}),
                    600 * CLOSE);
      }
    }
  }
}

TEST_F(BatchEditing, CallsRefuseWhatTheyCannotDoAndChangeNothing) {
  draw_every_kind();
  const std::string before = saved();
  // The lambdas capture nothing, so they fit a plain function pointer, and each Ids temporary
  // lives until its call returns. Two cases rest on range: the rectangle's length 4 times half the
  // largest number overflows, and two copies numbered from INT32_MAX would need INT32_MAX + 1.
  struct Case {
    int32_t (*call)();
    const char* message;
  } cases[] = {
      {[] { return transform_elements("NONE", 1, Ids{2}.data(), IDENTITY_TRANSFORM); },
       "Structure in TRANSFORM ELEMENTS does not exist"},
      {[] { return transform_elements("S", 1, nullptr, IDENTITY_TRANSFORM); }, "Ids in TRANSFORM ELEMENTS are missing"},
      {[] { return transform_elements("S", 1, Ids{2}.data(), Transform{1, 0, 0.5, 1, 0, 0}); },
       "Transform in TRANSFORM ELEMENTS is not a move, turn, uniform scale or mirror"},
      {[] { return transform_elements("S", 1, Ids{2}.data(), scaling_about({0, 0}, 0)); },
       "Transform in TRANSFORM ELEMENTS is not a move, turn, uniform scale or mirror"},
      {[] { return transform_elements("S", 1, Ids{5}.data(), scaling_about({0, 0}, std::numeric_limits<Number>::max() / 2)); },
       "Invalid number specified in TRANSFORM ELEMENTS"},
      {[] { return copy_elements("S", 2, Ids{2, 3}.data(), IDENTITY_TRANSFORM, INT32_MAX); },
       "Ids in COPY ELEMENTS would pass the largest id"},
      {[] { return delete_elements("NONE", 1, Ids{2}.data()); }, "Structure in DELETE ELEMENTS does not exist"},
      {[] {
         ElementBody circle = with_id(3);
         circle.circle.radius = -1;
         return replace_elements("S", 1, &circle);
       },
       "Invalid element specified in REPLACE ELEMENTS"},
      {[] {
         ElementBody line = with_id(2);
         line.id = 99;
         return replace_elements("S", 1, &line);
       },
       "Element in REPLACE ELEMENTS does not exist"},
      {[] {
         // draw_reference takes one angle and one scale, so it cannot make an uneven placement. A
         // valid reference is drawn elsewhere, read back, given the scales 2 and 1, and put into
         // "S" with draw_element.
         open_structure("SKEWED");
         draw_reference("S", {0, 0}, 0, 1);
         open_structure("S");
         ElementBody ref = only_element_of("SKEWED");
         ref.ref.transform = Transform{2, 0, 0, 1, 0, 0};
         ref.id = 12;
         draw_element(ref);
         return explode_elements("S", 1, Ids{12}.data(), 100);
       },
       "Reference in EXPLODE ELEMENTS is not placed by a move, turn, uniform scale or mirror"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.call(), 0);
    EXPECT_STREQ(last_error().message, c.message);
    // The explode case draws into "S" itself, so its file no longer matches the first one. It
    // stands last in the table because any case after it would fail this comparison.
    if (std::string(c.message).find("EXPLODE") == std::string::npos) {
      EXPECT_EQ(saved(), before);
    }
  }
}

TEST_F(BatchEditing, ReplaceKeepsThePlaceAndRefusesAnotherClass) {
  for (int32_t id : {1, 2, 3}) set_element_id(id), draw_line({0, 0}, {1, Number(id)});
  set_element_id(4), draw_text(1, {0, 0}, "t", 1, 1, 0);
  // Zeroed first, so that fields not set below hold a definite value.
  ElementBody circle{};
  circle.type = CIRCLE;
  circle.id = 2;
  circle.color = 5;
  circle.interior = 1;
  circle.circle = {4, 4, 1};
  EXPECT_EQ(replace_elements("S", 1, &circle), 1);
  EXPECT_EQ(ids(), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(with_id(2).type, CIRCLE);
  EXPECT_EQ(with_id(2).color, 5);
  // The same body is now aimed at the text. A line may become a circle, as above, but a text may
  // not, and the refused call leaves it a text.
  circle.id = 4;
  EXPECT_EQ(replace_elements("S", 1, &circle), 0);
  EXPECT_STREQ(last_error().message, "Element in REPLACE ELEMENTS would change its class");
  EXPECT_EQ(with_id(4).type, TEXT);
}

TEST_F(BatchEditing, CopiesTakeNewIdsAtTheEndAndDeleteTakesTheSetAway) {
  for (int32_t id : {1, 2, 3, 4}) set_element_id(id), draw_line({0, 0}, {1, Number(id)});
  // Id 3 is listed twice but copied once, under its first place: k = 0 gives 20, and k = 1 gives
  // 21 to the copy of 1. The number 22 stays unused.
  const Ids picked{3, 1, 3};
  EXPECT_EQ(copy_elements("S", 3, picked.data(), translation({10, 0}), 20), 2);
  // The copies come in the order of the originals; those of ids[k] take 20 + k.
  EXPECT_EQ(ids(), (Ids{1, 2, 3, 4, 21, 20}));
  EXPECT_EQ(with_id(21).line.x2, 11);
  EXPECT_EQ(with_id(20).line.y2, 3);
  // Id 77 names no element and is passed over without an error, so the count is 2 for three ids.
  const Ids gone{2, 20, 77};
  EXPECT_EQ(delete_elements("S", 3, gone.data()), 2);
  EXPECT_EQ(ids(), (Ids{1, 3, 4, 21}));
}

TEST_F(BatchEditing, ExplodeBreaksPolylinesRectanglesAndReferencesIntoWhatTheyShowed) {
  const Point triangle[] = {{0, 0}, {4, 0}, {0, 3}};
  // The 1 closes the polyline, so three points give three sides; the rectangle's corner radius of
  // 1 gives four sides and four arcs, and the block adds its one line.
  set_element_id(1), draw_polyline(MARKER_NONE, 1, 3, triangle);
  set_element_id(2), draw_rectangle({0, 0}, 10, 6, 1, 0);
  open_structure("BLOCK");
  // The id 50 belongs to the line inside "BLOCK"; what the explosion puts into "S" is numbered
  // from 100 instead.
  set_element_id(50), draw_line({1, 0}, {2, 0});
  open_structure("S");
  set_element_id(3), draw_reference("BLOCK", {10, 10}, 90, 2);
  const Ids all{1, 2, 3};
  EXPECT_EQ(explode_elements("S", 3, all.data(), 100), 3 + 8 + 1);
  const std::vector<ElementBody> parts = elements();
  ASSERT_EQ(parts.size(), 12u);
  auto line_is = [](const ElementBody& b, double x1, double y1, double x2, double y2) {
    return b.type == LINE && b.line.x1 == x1 && b.line.y1 == y1 && b.line.x2 == x2 && b.line.y2 == y2;
  };
  EXPECT_TRUE(line_is(parts[0], 0, 0, 4, 0));
  EXPECT_TRUE(line_is(parts[2], 0, 3, 0, 0));  // the closing side
  // The rectangle from its right side counter-clockwise, each side then the corner after it.
  EXPECT_TRUE(line_is(parts[3], 5, -2, 5, 2));
  EXPECT_EQ(parts[4].type, ARC);
  // The half sides 5 and 3 less the radius 1 put the corner's centre at (4, 2); its quarter starts
  // at 0, where the right side ends.
  EXPECT_EQ((std::vector<double>{parts[4].arc.x, parts[4].arc.y, parts[4].arc.radius, parts[4].arc.start_angle,
                                 parts[4].arc.sweep_angle}),
            (std::vector<double>{4, 2, 1, 0, 90}));
  EXPECT_TRUE(line_is(parts[5], 4, 3, -4, 3));
  // The rectangle fills parts 3 to 10, with arcs at 4, 6, 8 and 10 starting at 0, 90, 180 and 270.
  EXPECT_EQ(parts[10].arc.start_angle, 270);
  // The block's line, turned by 90, scaled by 2 and placed at (10, 10) (as near as the
  // placement's own turn, which draw_reference rounds).
  const LineData placed = parts[11].line;
  EXPECT_EQ(parts[11].type, LINE);
  for (auto [actual, expected] : {std::pair{placed.x1, 10}, {placed.y1, 12}, {placed.x2, 10}, {placed.y2, 14}})
    EXPECT_NEAR(actual, expected, 1e-4);
  Ids expected;
  for (int32_t id = 100; id < 112; ++id) expected.push_back(id);
  EXPECT_EQ(ids(), expected);
}

// Elements moved over others come out as a fresh drawing of the result shows them.
TEST_F(BatchEditing, TheScreenAfterAnEditIsTheScreenOfItsResult) {
  // The shift applies to odd ids alone, so drawing with shift 3 gives the same scene as drawing
  // with 0 and then moving the odd ids by 3.
  auto draw_scene = [](double shift) {
    for (int32_t id = 0; id < 40; ++id) {
      set_element_id(id);
      // Neighbours stand 2 apart while the lines lean over 5 and the circles are 6 across, so
      // moved elements cover and uncover ones that stay.
      const Number x = Number(-40 + 2 * id + (id % 2 ? shift : 0));
      draw_line({x, -30}, {x + 5, 30});
      draw_circle({x, Number(id % 7)}, 3);
    }
  };
  draw_scene(0);
  Ids odd;
  for (int32_t id = 1; id < 40; id += 2) odd.push_back(id);
  // Twenty odd ids with a line and a circle each make 40 changed elements.
  ASSERT_EQ(transform_elements("S", int32_t(odd.size()), odd.data(), translation({3, 0})), 40);
  // The pixels must be read before the new store replaces the scene they show.
  const Pixels edited = lit_pixels();
  fresh_store();
  open_screen_view("V");
  open_structure("S");
  post_structure_to_view("S", "V");
  draw_scene(3);
  EXPECT_EQ(edited, lit_pixels());
}

struct Journal {
  std::vector<std::string> told;
  static void hear(const ElementChange& c, void* context) {
    auto& j = *static_cast<Journal*>(context);
    // A deletion has no body after it, so the one before it supplies the id.
    const ElementBody& b = c.after ? *c.after : *c.before;
    j.told.push_back(std::to_string(c.kind) + " " + c.structure + " " + std::to_string(b.id) + " next " +
                     std::to_string(c.place.next_id) + (c.place.next_order ? "" : " last"));
  }
};

TEST_F(BatchEditing, TheHandlerHearsEveryChangeWithItsPlace) {
  Journal journal;
  set_change_handler(Journal::hear, &journal);
  for (int32_t id : {1, 2, 3}) set_element_id(id), draw_line({0, 0}, {1, Number(id)});
  const int32_t two = 2;
  transform_elements("S", 1, &two, translation({1, 1}));
  delete_element("S", 1);
  empty_structure("S");
  // The expected kinds are 0 for an added element, 1 for a deleted one and 2 for a changed one.
  // Emptying the structure is told as one deletion after another from the front: 2 while 3 still
  // follows it, then 3 as the last.
  EXPECT_EQ(journal.told, (std::vector<std::string>{"0 S 1 next 0 last", "0 S 2 next 0 last", "0 S 3 next 0 last",
                                                    "2 S 2 next 3", "1 S 1 next 2", "1 S 2 next 3",
                                                    "1 S 3 next 0 last"}));
  // The handler holds a pointer to the local journal, so it is taken off before the journal goes
  // out of scope.
  set_change_handler(nullptr);
}

struct Recorder {
  std::vector<ElementBody> bodies;  // kept whole: the test's elements have no points
  std::vector<ElementChange> changes;
  static void hear(const ElementChange& c, void* context) {
    auto& r = *static_cast<Recorder*>(context);
    ElementChange kept = c;
    // The name is replaced by a literal, which outlives the call whatever the handler was given.
    kept.structure = "S";
    r.changes.push_back(kept);
    // Two bodies are stored for each change, an empty one standing in where there is none, so
    // change k finds its own at 2k and 2k + 1. Until settle() runs, the kept before and after
    // serve merely to show which of them exist.
    r.bodies.push_back(c.before ? *c.before : ElementBody{});
    r.bodies.push_back(c.after ? *c.after : ElementBody{});
  }
  // The bodies moved into place once the recording is over and the vector no longer grows.
  void settle() {
    // Pointers set while bodies was still growing would dangle after a reallocation. Once settled,
    // a Recorder must not be copied, as the copy would point into the first one's bodies.
    for (size_t k = 0; k < changes.size(); ++k) {
      changes[k].before = changes[k].before ? &bodies[2 * k] : nullptr;
      changes[k].after = changes[k].after ? &bodies[2 * k + 1] : nullptr;
    }
  }
};

// A random session of edits, undone step by step back to the first file and redone to the last.
TEST_F(BatchEditing, PlayingChangesBackAndAgainGivesEachStateByteForByte) {
  std::mt19937 random(7);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int32_t id = 0; id < 30; ++id) set_element_id(id), draw_circle({Number(id), 0}, Number(1 + id % 3));
  int32_t next_id = 30;
  // states[0] is the file before any step and states[k + 1] the file after step k; both loops
  // below index by this.
  std::vector<std::string> states{saved()};
  // Sized in advance, so the address given to the handler stays valid.
  std::vector<Recorder> steps(25);
  for (Recorder& step : steps) {
    set_change_handler(Recorder::hear, &step);
    Ids some;
    // Picks may repeat or name elements already deleted, so a step may change fewer than five
    // elements or none; an empty recording then plays back as 0 changes.
    for (int k = 0; k < 5; ++k) some.push_back(below(next_id));
    switch (below(5)) {
      case 0: transform_elements("S", 5, some.data(), rotation_about({0, 0}, below(360))); break;
      // Copies may take up to next_id + 4, so five numbers are set aside even when fewer copies
      // are made, and later ids never collide.
      case 1: copy_elements("S", 5, some.data(), translation({1, 2}), next_id), next_id += 5; break;
      case 2: delete_elements("S", 5, some.data()); break;
      case 3: set_element_id(next_id++), draw_line({0, 0}, {Number(below(9) + 1), 1}); break;
      default: delete_element("S", some[0]); break;
    }
    // Recording stops before playback, so undoing and redoing add nothing to the recorded steps.
    set_change_handler(nullptr);
    step.settle();
    states.push_back(saved());
  }
  // The index is unsigned, so it is tested before being lowered: k runs from 24 to 0 and the loop
  // ends without wrapping. A mismatch stops the test, since each earlier step can be undone only
  // from the exact state after it.
  for (size_t k = steps.size(); k-- > 0;) {
    Recorder& step = steps[k];
    ASSERT_EQ(undo_element_changes(int32_t(step.changes.size()), step.changes.data()), int32_t(step.changes.size()))
        << last_error().message;
    ASSERT_EQ(saved(), states[k]) << k;
  }
  for (size_t k = 0; k < steps.size(); ++k) {
    Recorder& step = steps[k];
    ASSERT_EQ(redo_element_changes(int32_t(step.changes.size()), step.changes.data()), int32_t(step.changes.size()));
    ASSERT_EQ(saved(), states[k + 1]) << k;
  }
  // Played onto a store that does not fit it, a change is refused.
  Recorder line;
  set_change_handler(Recorder::hear, &line);
  draw_line({0, 0}, {1, 1});
  set_change_handler(nullptr);
  line.settle();
  EXPECT_EQ(undo_element_changes(1, line.changes.data()), 1);
  // The first undo already took the line away, so the second finds no element to remove, returns 0
  // and leaves the file at the last state.
  EXPECT_EQ(undo_element_changes(1, line.changes.data()), 0);
  EXPECT_STREQ(last_error().message, "Element in UNDO ELEMENT CHANGES does not exist");
  EXPECT_EQ(saved(), states.back());
}

}  // namespace
