// Sextan on its own: the tangents from a point to a circle, a tangent to two circles and the
// circle through three points, printed.
#include <cstdio>
#include <initializer_list>

#include <qv/sextan.hpp>

using qv::Point;

int main() {
  const Point centre{0, 0};
  const double radius = 5;
  const Point from{10, 0};
  // The reference point chooses between the two tangents: the one whose line runs nearer it.
  for (const Point ref : {Point{0, 10}, Point{0, -10}}) {
    Point touch{};
    if (!sextan::line_tangent_to_arc(from, centre, radius, ref, touch)) return 1;
    std::printf("tangent from (10, 0) to the circle r 5 at (0, 0) touches it at (%.3f, %.3f)\n",
                touch.x, touch.y);
  }

  Point t1{}, t2{};
  if (!sextan::line_tangent_to_two_arcs({0, 0}, 5, {20, 0}, 5, {10, 6}, {10, 6}, t1, t2)) return 1;
  std::printf("tangent to both circles r 5 at (0, 0) and (20, 0): (%.3f, %.3f) to (%.3f, %.3f)\n",
              t1.x, t1.y, t2.x, t2.y);

  Point through{};
  double r = 0;
  if (!sextan::circle_through_three_points({0, 0}, {4, 0}, {0, 3}, through, r)) return 1;
  std::printf("circle through (0, 0), (4, 0) and (0, 3): centre (%.3f, %.3f), radius %.3f\n",
              through.x, through.y, r);
}
