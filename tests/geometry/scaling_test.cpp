// The same figure in other units, or moved far from the origin, gives the same construction in
// those units or moved: every call on random figures drawn at scales 1e-3, 1 and 1e6, and about
// a site's coordinates, agrees with its answer at scale 1 about the origin, scaled or moved.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "figures.hpp"
#include "qv/sextan.hpp"

namespace {

using namespace sextan;

// Figures are drawn in a box this wide at scale 1.
constexpr double BOX = 10;
constexpr double AGREEMENT = 1e-9;

// Where a figure drawn about the origin at scale 1 is drawn instead.
struct Frame {
  double scale = 1;
  Point origin{};
};

// One random figure in one frame: lengths come out multiplied by the scale, points moved to its
// origin too, plain numbers (angles, slopes, factors) as drawn.
struct Draw {
  std::mt19937_64 rng;
  Frame frame;
  double scale = frame.scale;

  double plain(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  double length(double lo, double hi) { return scale * plain(lo, hi); }
  // p moved by (dx, dy) as drawn at scale 1. The figure's coordinates lie on a grid of 2^-30 so
  // that moved to a site they are still exact: the answers there differ only by what the calls
  // round, not by rounded input.
  Point step(Point p, double dx, double dy) const {
    const auto on_grid = [](double v) { return std::round(std::ldexp(v, 30)) / std::ldexp(1.0, 30); };
    return {p.x + scale * on_grid(dx), p.y + scale * on_grid(dy)};
  }
  Point point() {
    const double x = plain(-BOX, BOX), y = plain(-BOX, BOX);
    return step(frame.origin, x, y);
  }
  // A point at distance lo..hi from p.
  Point near(Point p, double lo, double hi) {
    const double d = plain(lo, hi), a = plain(-180, 180) * std::numbers::pi / 180;
    return step(p, d * std::cos(a), d * std::sin(a));
  }
  // A second end at least a third of the box away, a quarter of them within a degree of
  // vertical or horizontal, where an absolute tolerance would tell lines apart by their units.
  Point other_end(Point a) {
    const double d = plain(BOX / 3, BOX);
    const double axis = 90 * std::floor(plain(0, 4)), off = plain(-1, 1);
    const double degrees = plain(0, 1) < 0.25 ? axis + off : plain(-180, 180);
    const double t = degrees * std::numbers::pi / 180;
    return step(a, d * std::cos(t), d * std::sin(t));
  }
};

// What a call answered: its code and numbers, each with the power of the scale it goes with,
// and for a coordinate, which of the origin's it is moved by.
struct Number {
  double v;
  int power;
  double Point::*moved_by = nullptr;
};
struct Answer {
  int code = 1;  // 1 for an answer; 0, or minus an EditStatus, for none
  std::vector<Number> numbers;

  void put(double v, int power = 1) { numbers.push_back({v, power}); }
  void put(Point p) {
    numbers.push_back({p.x, 1, &Point::x});
    numbers.push_back({p.y, 1, &Point::y});
  }
  void put(const Edge& e) {
    put(e.kind, 0);
    if (e.kind == EDGE_SEGMENT) {
      put(e.a);
      put(e.b);
      return;
    }
    put(e.centre);
    put(e.radius);
    put(e.start, 0);
    put(e.sweep, 0);
  }
  void status(EditStatus s) { code = s == EditStatus::OK ? 1 : -int(s); }
};

struct Construction {
  const char* name;
  std::function<void(Draw&, Answer&)> run;
  // Whether the answer moves with the figure to within AGREEMENT of the figure's own size. An
  // equation about the world's origin holds products of coordinates: far from the origin it
  // keeps the figure only to a share of its coordinates.
  bool moves = true;
};

Edge random_edge(Draw& d) {
  const double pick = d.plain(0, 3);
  if (pick < 1) {
    const Point a = d.point();
    return segment_edge(a, d.other_end(a));
  }
  const Point c = d.point();
  const double r = d.length(1, 5);
  if (pick < 2) return circle_edge(c, r);
  return arc_edge(c, r, d.plain(-180, 180), d.plain(30, 300) * (d.plain(0, 1) < 0.5 ? -1 : 1));
}

std::vector<Point> random_polyline(Draw& d, int n) {
  std::vector<Point> p{d.point()};
  for (int i = 1; i < n; ++i) p.push_back(d.other_end(p.back()));
  return p;
}

// Each call once, on figures it has an answer for often enough to be worth comparing.
const std::vector<Construction> constructions = {
    {"line_coefficients",
     [](Draw& d, Answer& out) {
       const Point p = d.point();
       double a, b, c;
       line_coefficients(p, d.other_end(p), a, b, c);
       out.put(a);
       out.put(b);
       out.put(c, 2);
     },
     false},
    {"line_from_coefficients",
     [](Draw& d, Answer& out) {
       const Point p = d.point();
       double a, b, c;
       line_coefficients(p, d.other_end(p), a, b, c);
       Point f{}, g{};
       line_from_coefficients(a, b, c, f, g);
       // The points are at fixed abscissas; the line they give keeps its direction.
       out.put(std::atan2(g.y - f.y, g.x - f.x), 0);
     },
     false},
    {"distances and sides",
     [](Draw& d, Answer& out) {
       const Point p = d.point(), q1 = d.point(), q2 = d.other_end(q1);
       out.put(distance_point_to_point(p, q1));
       out.put(distance_point_to_line(p, q1, q2));
       out.put(side_of_line(p, q1, q2), 0);
     }},
    {"angle_bisector",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.other_end(p1), q1 = d.point(), q2 = d.other_end(q1);
       double a1, b1, c1, a2, b2, c2, a, b, c;
       line_coefficients(p1, p2, a1, b1, c1);
       line_coefficients(q1, q2, a2, b2, c2);
       angle_bisector(a1, b1, c1, a2, b2, c2, p1, q1, a, b, c);
       const double n = std::hypot(a, b);
       out.put(a / n, 0);
       out.put(b / n, 0);
       out.put(c / n);
     },
     false},
    {"solve_quadratic",
     [](Draw& d, Answer& out) {
       // a·t² + b·t + c with t a length: b goes with the scale, c with its square.
       const double a = d.plain(-2, 2), b = d.length(-5, 5), c = d.scale * d.length(-5, 5);
       double r1 = 0, r2 = 0;
       out.code = solve_quadratic(a, b, c, r1, r2);
       out.put(r1);
       out.put(r2);
     }},
    {"parallel_line",
     [](Draw& d, Answer& out) {
       const Point p = d.point();
       Point o1{}, o2{};
       parallel_line(p, d.other_end(p), d.length(-5, 5), o1, o2);
       out.put(o1);
       out.put(o2);
     }},
    {"perpendicular_point",
     [](Draw& d, Answer& out) {
       const Point p = d.point(), q = d.point();
       Point f{};
       perpendicular_point(p, q, d.other_end(q), f);
       out.put(f);
     }},
    {"line_tangent_to_arc",
     [](Draw& d, Answer& out) {
       const Point c = d.point(), p = d.near(c, 6, 15), ref = d.point();
       Point t{};
       out.code = line_tangent_to_arc(p, c, d.length(1, 5), ref, t);
       out.put(t);
     }},
    {"line_tangent_to_two_arcs",
     [](Draw& d, Answer& out) {
       const Point c1 = d.point(), c2 = d.near(c1, 8, 15), ref1 = d.point(), ref2 = d.point();
       Point t1{}, t2{};
       out.code = line_tangent_to_two_arcs(c1, d.length(1, 3), c2, d.length(1, 3), ref1, ref2, t1, t2);
       out.put(t1);
       out.put(t2);
     }},
    {"circle_through_three_points",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.near(p1, 3, 10), p3 = d.near(p1, 3, 10);
       Point c{};
       double r = 0;
       out.code = circle_through_three_points(p1, p2, p3, c, r) != 0;
       out.put(c);
       out.put(r);
     }},
    {"circle_tangent_line_point",
     [](Draw& d, Answer& out) {
       const Point l1 = d.point(), l2 = d.other_end(l1), p = d.point(), ref = d.point();
       Point c{};
       out.code = circle_tangent_line_point(l1, l2, p, d.length(2, 10), ref, c);
       out.put(c);
     }},
    {"circle_tangent_line_two_points",
     [](Draw& d, Answer& out) {
       const Point l1 = d.point(), l2 = d.other_end(l1), p1 = d.point(), p2 = d.near(p1, 1, 5);
       const Point ref = d.point();
       Point c{};
       double r = 0;
       out.code = circle_tangent_line_two_points(l1, l2, p1, p2, ref, c, r) != 0;
       out.put(c);
       out.put(r);
     }},
    {"circle_tangent_two_lines",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.other_end(p1), q1 = d.point(), q2 = d.other_end(q1);
       Point c{};
       out.code = circle_tangent_two_lines(p1, p2, q1, q2, d.length(1, 5), d.point(), c);
       out.put(c);
     }},
    {"circle_tangent_two_lines_point",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.other_end(p1), q1 = d.point(), q2 = d.other_end(q1);
       const Point p = d.point(), ref = d.point();
       Point c{};
       double r = 0;
       out.code = circle_tangent_two_lines_point(p1, p2, q1, q2, p, ref, c, r);
       out.put(c);
       out.put(r);
     }},
    {"inscribed_circle",
     [](Draw& d, Answer& out) {
       const Point p = d.point(), q = d.near(p, 3, 10), r = d.near(p, 3, 10);
       Point c{};
       double radius = 0;
       out.code = inscribed_circle(p, q, r, c, radius);
       out.put(c);
       out.put(radius);
     }},
    {"circle_tangent_two_arcs",
     [](Draw& d, Answer& out) {
       const Point c1 = d.point(), c2 = d.near(c1, 4, 10), ref = d.point();
       Point c{};
       out.code = circle_tangent_two_arcs(c1, d.length(1, 3), c2, d.length(1, 3), d.length(2, 5), ref, c);
       out.put(c);
     }},
    {"circle_tangent_two_arcs_point",
     [](Draw& d, Answer& out) {
       const Point c1 = d.point(), c2 = d.near(c1, 6, 12), p = d.point(), ref = d.point();
       Point c{};
       double r = 0;
       out.code = circle_tangent_two_arcs_point(c1, d.length(1, 2), c2, d.length(1, 2), p, ref, c, r);
       out.put(c);
       out.put(r);
     }},
    {"circle_tangent_arc_line",
     [](Draw& d, Answer& out) {
       const Point c = d.point(), l1 = d.point(), l2 = d.other_end(l1), side = d.point();
       Point centre{};
       out.code = circle_tangent_arc_line(c, d.length(1, 4), l1, l2, d.length(2, 6), side, centre);
       out.put(centre);
     }},
    {"intersect_lines",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.other_end(p1), q1 = d.point(), q2 = d.other_end(q1);
       Point o{};
       out.code = intersect_lines(p1, p2, q1, q2, o);
       out.put(o);
     }},
    {"intersect_line_arc",
     [](Draw& d, Answer& out) {
       const Point c = d.point(), p = d.near(c, 0, 4), ref = d.point();
       Point o{};
       out.code = intersect_line_arc(c, d.length(4, 8), p, d.other_end(p), ref, o);
       out.put(o);
     }},
    {"intersect_arcs",
     [](Draw& d, Answer& out) {
       const Point c1 = d.point(), c2 = d.near(c1, 2, 6), ref = d.point();
       Point o{};
       out.code = intersect_arcs(c1, d.length(3, 5), c2, d.length(3, 5), ref, o);
       out.put(o);
     }},
    {"points around, along, between and at",
     [](Draw& d, Answer& out) {
       const Point p = d.point(), q = d.other_end(p), ref = d.point();
       Point o{};
       point_around_arc(p, d.length(1, 5), d.plain(-720, 720), o);
       out.put(o);
       point_along_line(p, q, d.length(-5, 5), ref, o);
       out.put(o);
       midpoint(p, q, o);
       out.put(o);
       point_at_slope(p, d.plain(-5, 5), d.length(-5, 5), o);
       out.put(o);
       point_at_angle(p, d.plain(-720, 720), d.length(-5, 5), o);
       out.put(o);
     }},
    {"bisector_offset_point",
     [](Draw& d, Answer& out) {
       const Point p1 = d.point(), p2 = d.other_end(p1), q1 = d.point(), q2 = d.other_end(q1);
       Point v{}, o{};
       out.code = bisector_offset_point(p1, p2, q1, q2, d.length(1, 5), v, o);
       out.put(v);
       out.put(o);
     }},
    {"offset_line and offset_arc",
     [](Draw& d, Answer& out) {
       const Point p = d.point(), q = d.other_end(p), side = d.point(), c = d.point();
       Point o1{}, o2{};
       double r = 0;
       out.status(offset_line(p, q, d.length(0.5, 3), side, o1, o2));
       out.put(o1);
       out.put(o2);
       out.put(int(offset_arc(c, d.length(2, 6), d.length(0.5, 3), d.near(c, 0, 8), r)), 0);
       out.put(r);
     }},
    {"offset_polyline",
     [](Draw& d, Answer& out) {
       const std::vector<Point> points = random_polyline(d, 4);
       std::vector<Point> moved;
       out.status(offset_polyline(points, d.plain(0, 1) < 0.5, d.length(0.2, 1), d.point(), moved));
       for (const Point& p : moved) out.put(p);
     }},
    {"offset_rectangle",
     [](Draw& d, Answer& out) {
       const Rectangle r{d.point(), d.length(3, 8), d.length(3, 8), d.length(0, 1), d.plain(-180, 180)};
       Rectangle o{};
       out.status(offset_rectangle(r, d.length(0.2, 1), d.near(r.centre, 0, 8), o));
       out.put(o.centre);
       out.put(o.length);
       out.put(o.width);
       out.put(o.corner_radius);
       out.put(o.angle, 0);
     }},
    {"edge_crossings and edge_point",
     [](Draw& d, Answer& out) {
       const Edge e = random_edge(d);
       const std::vector<double> found = edge_crossings(e, {random_edge(d), random_edge(d)});
       for (const double s : found) out.put(s);
       out.put(edge_point(e, d.length(0, 5)));
     }},
    {"trim_edge",
     [](Draw& d, Answer& out) {
       const Edge e = random_edge(d);
       std::vector<Edge> kept;
       out.status(trim_edge(e, {random_edge(d), random_edge(d), random_edge(d)}, d.point(), kept));
       for (const Edge& k : kept) out.put(k);
     }},
    {"extend_edge",
     [](Draw& d, Answer& out) {
       const Edge e = random_edge(d);
       Edge extended{};
       out.status(extend_edge(e, {random_edge(d), random_edge(d), random_edge(d)}, d.point(), extended));
       out.put(extended);
     }},
    {"break_edge",
     [](Draw& d, Answer& out) {
       const Edge e = random_edge(d);
       std::vector<Edge> left;
       out.status(break_edge(e, d.point(), d.point(), left));
       for (const Edge& k : left) out.put(k);
     }},
    {"trim_polyline",
     [](Draw& d, Answer& out) {
       const std::vector<Point> points = random_polyline(d, 5);
       std::vector<std::vector<Point>> kept;
       out.status(trim_polyline(points, d.plain(0, 1) < 0.5, {random_edge(d), random_edge(d)}, d.point(), kept));
       for (const auto& piece : kept)
         for (const Point& p : piece) out.put(p);
     }},
    {"break_polyline",
     [](Draw& d, Answer& out) {
       const std::vector<Point> points = random_polyline(d, 5);
       std::vector<std::vector<Point>> left;
       out.status(break_polyline(points, d.plain(0, 1) < 0.5, d.point(), d.point(), left));
       for (const auto& piece : left)
         for (const Point& p : piece) out.put(p);
     }},
    {"fillet_edges",
     [](Draw& d, Answer& out) {
       const Edge first = random_edge(d), second = random_edge(d);
       Corner fillet{};
       out.status(fillet_edges(first, d.point(), second, d.point(), d.length(0, 2), fillet));
       for (const Edge& e : {fillet.join, fillet.first, fillet.second}) out.put(e);
       out.put(fillet.at_first);
       out.put(fillet.at_second);
     }},
    {"chamfer_edges",
     [](Draw& d, Answer& out) {
       const Point a = d.point(), b = d.point();
       const Edge s1 = segment_edge(a, d.other_end(a)), s2 = segment_edge(b, d.other_end(b));
       Corner chamfer{};
       out.status(chamfer_edges(s1, d.point(), s2, d.point(), d.length(0, 2), d.length(0, 2), chamfer));
       for (const Edge& e : {chamfer.join, chamfer.first, chamfer.second}) out.put(e);
     }},
};

Answer answer(const Construction& c, unsigned figure, Frame frame) {
  Draw d{std::mt19937_64(figure), frame};
  Answer out;
  c.run(d, out);
  return out;
}

// Whether the answer in a frame is the one about the origin at scale 1, scaled and moved, each
// number within AGREEMENT of the size of the figure in that frame.
::testing::AssertionResult agree(const Answer& framed, const Answer& one, Frame frame) {
  if (framed.code != one.code)
    return ::testing::AssertionFailure() << "code " << framed.code << " where scale 1 gives " << one.code;
  if (one.code != 1) return ::testing::AssertionSuccess();  // the outputs hold nothing then
  if (framed.numbers.size() != one.numbers.size())
    return ::testing::AssertionFailure() << framed.numbers.size() << " numbers where scale 1 gives "
                                         << one.numbers.size();
  for (size_t i = 0; i < one.numbers.size(); ++i) {
    const Number& n = one.numbers[i];
    const double factor = std::pow(frame.scale, n.power);
    const double expected = factor * n.v + (n.moved_by ? frame.origin.*n.moved_by : 0);
    const double tol = AGREEMENT * factor * std::fmax(std::abs(n.v), std::pow(BOX, n.power));
    if (!(std::abs(framed.numbers[i].v - expected) <= tol))
      return ::testing::AssertionFailure() << "number " << i << " is " << framed.numbers[i].v << " where scale 1 gives "
                                           << n.v << ", in this frame " << expected;
  }
  return ::testing::AssertionSuccess();
}

void expect_agreement_in(const std::vector<Frame>& frames, bool equations_too) {
  constexpr unsigned FIGURES = 300;
  for (const Construction& c : constructions) {
    if (!c.moves && !equations_too) continue;
    SCOPED_TRACE(c.name);
    unsigned answered = 0;
    for (unsigned figure = 0; figure < FIGURES; ++figure) {
      const Answer one = answer(c, figure, {});
      answered += one.code == 1;
      for (const Frame& frame : frames) {
        SCOPED_TRACE(::testing::Message()
                     << "figure " << figure << " at scale " << frame.scale << " about " << frame.origin);
        EXPECT_TRUE(agree(answer(c, figure, frame), one, frame));
      }
    }
    // The comparison means something only where the figures have answers.
    EXPECT_GE(answered, FIGURES / 10);
  }
}

TEST(Scaling, EveryCallAgreesWithItsAnswerAtScaleOneScaled) { expect_agreement_in({{1e-3, {}}, {1e6, {}}}, true); }

TEST(Moving, EveryCallOnPointsAgreesWithItsAnswerAboutTheOriginMoved) {
  // Survey coordinates in metres: the site's millimetres are a billionth of its coordinates.
  expect_agreement_in({{1, {512345.67, 5412345.89}}, {1e3, {-5e6, 5e6}}}, false);
}

}  // namespace

// Figures at the edge of the tolerance, told alike at every scale: tangents, parallels,
// concentric circles, lines within EPS of vertical.
class AtEveryScale : public ::testing::TestWithParam<double> {
 protected:
  double s = GetParam();
  // A point of the figure drawn at scale 1, at this scale, turned about the origin so that its
  // coordinates round.
  Point at(double x, double y, double degrees = 30) const {
    const double t = degrees * std::numbers::pi / 180, c = std::cos(t), n = std::sin(t);
    return {s * (x * c - y * n), s * (x * n + y * c)};
  }
  // Turns at which the rounding of the coordinates falls differently.
  static constexpr double TURNS[] = {0, 17, 30, 45, 77, 123, 200, 311};
  ::testing::AssertionResult near(Point actual, Point expected) const {
    return figures::near(actual, expected, AGREEMENT * s * BOX);
  }
};

TEST_P(AtEveryScale, CirclesThatTouchMeetOnce) {
  struct Case {
    const char* what;
    Point c1;
    double r1;
    Point c2;
    double r2;
    Point touch;
  };
  const Case cases[] = {
      {"from outside", {0, 0}, 3, {5, 0}, 2, {3, 0}},
      {"from inside", {0, 0}, 5, {3, 0}, 2, {5, 0}},
      // at scale 1e6, a circle of radius 1e-3 touching one of radius 1e6
      {"a billionth of the other's size", {0, 0}, 1, {1 + 1e-9, 0}, 1e-9, {1, 0}},
  };
  for (const Case& t : cases)
    for (const double turn : TURNS) {
      SCOPED_TRACE(::testing::Message() << t.what << ", turned " << turn);
      const Point c1 = at(t.c1.x, t.c1.y, turn), c2 = at(t.c2.x, t.c2.y, turn);
      Point o{};
      ASSERT_EQ(intersect_arcs(c1, s * t.r1, c2, s * t.r2, at(0, 9, turn), o), 1);
      EXPECT_TRUE(near(o, at(t.touch.x, t.touch.y, turn)));
      EXPECT_EQ(edge_crossings(circle_edge(c1, s * t.r1), {circle_edge(c2, s * t.r2)}).size(), 1u);
    }
}

TEST_P(AtEveryScale, CirclesThatTouchHaveTheirCommonTangentThere) {
  // From outside the inner pair of tangents is the one line through the touching point, from
  // inside the outer pair is; references on that line choose it.
  struct Case {
    const char* what;
    double x2, r2, touch_x;
  };
  const Case cases[] = {{"from outside", 5, 2, 3}, {"from inside", 1, 2, 3}};
  for (const Case& t : cases)
    for (const double turn : TURNS) {
      SCOPED_TRACE(::testing::Message() << t.what << ", turned " << turn);
      Point t1{}, t2{};
      ASSERT_EQ(line_tangent_to_two_arcs(at(0, 0, turn), 3 * s, at(t.x2, 0, turn), t.r2 * s, at(t.touch_x, 5, turn),
                                         at(t.touch_x, -5, turn), t1, t2),
                1);
      EXPECT_TRUE(near(t1, at(t.touch_x, 0, turn)));
      EXPECT_TRUE(near(t2, at(t.touch_x, 0, turn)));
    }
}

TEST_P(AtEveryScale, ACircleTangentToALineThroughAPointOnItTouchesThere) {
  // Tangent at (1, 0) with its centre on x = 1, as far from (3, 4) as from the line: (1, 2.5).
  for (const double turn : TURNS) {
    SCOPED_TRACE(::testing::Message() << "turned " << turn);
    Point c{};
    double r = 0;
    ASSERT_EQ(circle_tangent_line_two_points(at(-5, 0, turn), at(5, 0, turn), at(1, 0, turn), at(3, 4, turn),
                                             at(0, 1, turn), c, r),
              1);
    EXPECT_TRUE(near(c, at(1, 2.5, turn)));
    EXPECT_NEAR(r, 2.5 * s, AGREEMENT * s * BOX);
  }
}

TEST_P(AtEveryScale, ALineThatTouchesACircleMeetsItOnce) {
  for (const double turn : TURNS) {
    SCOPED_TRACE(::testing::Message() << "turned " << turn);
    const Point c = at(1, 0, turn), a = at(-7, 5, turn), b = at(9, 5, turn);
    Point o{};
    ASSERT_EQ(intersect_line_arc(c, 5 * s, a, b, at(0, 0, turn), o), 1);
    EXPECT_TRUE(near(o, at(1, 5, turn)));
    EXPECT_EQ(edge_crossings(segment_edge(a, b), {circle_edge(c, 5 * s)}).size(), 1u);
  }
}

TEST_P(AtEveryScale, ParallelLinesAndConcentricCirclesDoNotMeet) {
  const Point p1 = at(1, 2), p2 = at(4, 9), q1 = at(3, 1), q2 = at(6, 8);
  Point o{}, v{};
  double r = 0;
  EXPECT_EQ(intersect_lines(p1, p2, q1, q2, o), 0);
  EXPECT_EQ(circle_tangent_two_lines(p1, p2, q1, q2, s, at(2, 1), o), 0);
  EXPECT_EQ(bisector_offset_point(p1, p2, q1, q2, s, v, o), 0);
  EXPECT_EQ(circle_through_three_points(p1, at(2, 4), at(3, 6), o, r), 0);
  EXPECT_EQ(inscribed_circle(p1, at(2, 4), at(3, 6), o, r), 0);
  Corner corner{};
  EXPECT_EQ(fillet_edges(segment_edge(p1, p2), p1, segment_edge(q1, q2), q1, s, corner), EditStatus::PARALLEL);
  EXPECT_EQ(intersect_arcs(at(1, 1), 2 * s, at(1, 1), 3 * s, at(0, 0), o), 0);
  EXPECT_TRUE(edge_crossings(circle_edge(at(1, 1), 2 * s), {circle_edge(at(1, 1), 3 * s)}).empty());
}

TEST_P(AtEveryScale, ALineWithinEpsOfVerticalIsVertical) {
  // The line x = -0.0009·y leans left by less than EPS: a point left of it is on the side +1
  // and at a positive distance, as from a vertical line given upwards; leaning by 0.0011 the
  // line is not vertical and the point, below it, is at -1 and a negative distance.
  const Point p{-s, 5 * s}, o{0, 0};
  EXPECT_EQ(side_of_line(p, o, {-0.0009 * s, s}), 1);
  EXPECT_EQ(side_of_line(p, o, {-0.0011 * s, s}), -1);
  EXPECT_GT(distance_point_to_line(p, o, {-0.0009 * s, s}), 0);
  EXPECT_LT(distance_point_to_line(p, o, {-0.0011 * s, s}), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtEveryScale, ::testing::Values(1e-3, 1.0, 1e6));

TEST(Moving, ATangentAtSurveyCoordinatesTouchesOnce) {
  // The tangent's ends, rounded to the coordinates' last place, cut into the circle or miss it
  // by that rounding: still the one point of touching.
  const Point centre{512345.67, 5412345.89};
  for (int degrees = 0; degrees < 360; degrees += 7) {
    SCOPED_TRACE(degrees);
    const double t = degrees * std::numbers::pi / 180;
    const Point touch{centre.x + 5 * std::cos(t), centre.y + 5 * std::sin(t)};
    const Point a{touch.x - 6 * std::sin(t), touch.y + 6 * std::cos(t)};
    const Point b{touch.x + 6 * std::sin(t), touch.y - 6 * std::cos(t)};
    Point o{};
    ASSERT_EQ(intersect_line_arc(centre, 5, a, b, centre, o), 1);
    EXPECT_TRUE(figures::near(o, touch, AGREEMENT * BOX));
    EXPECT_EQ(edge_crossings(segment_edge(a, b), {circle_edge(centre, 5)}).size(), 1u);
  }
}

TEST(Moving, AMillimetreAtTheSiteIsNotOnePoint) {
  // At the site a billionth of the coordinates is 5 mm; a figure ten metres long tells ends and
  // crossings a millimetre apart.
  const double x = 512345.67, y = 5412345.89, mm = 0.001, tol = AGREEMENT * BOX;
  const Edge line = segment_edge({x, y}, {x + 10, y});
  const Edge cutter = segment_edge({x + mm, y - 1}, {x + mm, y + 1});

  std::vector<Edge> kept;
  ASSERT_EQ(trim_edge(line, {cutter}, {x + 5, y}, kept), EditStatus::OK);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(figures::near(kept[0].a, {x, y}, tol));
  EXPECT_TRUE(figures::near(kept[0].b, {x + mm, y}, tol));

  std::vector<Edge> left;
  ASSERT_EQ(break_edge(line, {x + mm, y + 1}, {x + 2 * mm, y - 1}, left), EditStatus::OK);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(figures::near(left[0].b, {x + mm, y}, tol));
  EXPECT_TRUE(figures::near(left[1].a, {x + 2 * mm, y}, tol));

  Edge extended{};
  const Edge wall = segment_edge({x + 10, y - 1}, {x + 10, y + 1});
  ASSERT_EQ(extend_edge(segment_edge({x, y}, {x + 10 - mm, y}), {wall}, {x + 9, y}, extended), EditStatus::OK);
  EXPECT_TRUE(figures::near(extended.b, {x + 10, y}, tol));

  // A corner rounded by 2 mm: the arc's centre 2 mm in from both lines.
  Corner corner{};
  const Edge up = segment_edge({x + 10, y}, {x + 10, y + 10});
  ASSERT_EQ(fillet_edges(line, {x + 5, y}, up, {x + 10, y + 5}, 2 * mm, corner), EditStatus::OK);
  EXPECT_TRUE(figures::near(corner.join.centre, {x + 10 - 2 * mm, y + 2 * mm}, tol));
  EXPECT_TRUE(figures::near(corner.at_first, {x + 10 - 2 * mm, y}, tol));
  EXPECT_TRUE(figures::near(corner.at_second, {x + 10, y + 2 * mm}, tol));
  EXPECT_NEAR(corner.join.sweep, 90, 1e-9);
}
