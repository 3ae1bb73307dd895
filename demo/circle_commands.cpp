// The commands of the CIRCLES menu: through three points, and tangent to lines, circles and
// points, with a typed radius or through a point.
#include <cmath>

#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// The construction's answer: the circle, or the reason there is none. Centre and radius are
// references, read only after the construction in the same call has written them.
void add_circle_or_say(bool found, const Point& centre, const double& radius, const char* reason) {
  if (found) return add_circle(centre, radius);
  refuse(reason);
}

}  // namespace

// A cancelled round leaves its markers until the next completed round removes them all.
void circle_three_points() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    if (!marked_point(false, demo.pt1) || !marked_point(false, demo.pt2) || !marked_point(true, demo.pt3)) return;
    remove_marks();
    Point centre;
    double radius = 0;
    add_circle_or_say(sextan::circle_through_three_points(demo.pt1, demo.pt2, demo.pt3, centre, radius), centre, radius,
                      "No circle through three points on one line");
  }
}

void circle_tangent_line_through_point() {
  demo.return_menu = demo.current_menu;
  LineData line;
  double radius = 0;
  while (pick_line("Pick line", line) && point_step(true, demo.pt1) && enter_radius(radius) &&
         locate("Locate point near center of circle", demo.pt2)) {
    Point centre;
    add_circle_or_say(
        sextan::circle_tangent_line_point(first_of(line), second_of(line), demo.pt1, radius, demo.pt2, centre), centre,
        radius, "No circle of that radius through the point");
  }
}

void circle_tangent_line_through_two_points() {
  demo.return_menu = demo.current_menu;
  LineData line;
  while (pick_line("Pick line", line) && point_step(false, demo.pt1) && point_step(true, demo.pt2) &&
         locate("Locate point near center of circle", demo.pt3)) {
    Point centre;
    double radius = 0;
    add_circle_or_say(sextan::circle_tangent_line_two_points(first_of(line), second_of(line), demo.pt1, demo.pt2,
                                                             demo.pt3, centre, radius),
                      centre, radius, "No circle through both points touches the line");
  }
}

void circle_tangent_two_lines_with_radius() {
  LineData first, second;
  double radius = 0;
  while (pick_line("Pick 1st line", first) && pick_line("Pick 2nd line", second) &&
         locate("Locate side for circle", demo.pt1) && enter_radius(radius)) {
    Point centre;
    add_circle_or_say(sextan::circle_tangent_two_lines(first_of(first), second_of(first), first_of(second),
                                                       second_of(second), radius, demo.pt1, centre),
                      centre, radius, "Lines are parallel");
  }
}

// The point step gives the point on the circle; the located point chooses the side.
void circle_tangent_two_lines_through_point() {
  demo.return_menu = demo.current_menu;
  LineData first, second;
  while (pick_line("Pick 1st line", first) && pick_line("Pick 2nd line", second) && point_step(true, demo.pt1) &&
         locate("Locate side for circle", demo.pt2)) {
    Point centre;
    double radius = 0;
    add_circle_or_say(sextan::circle_tangent_two_lines_point(first_of(first), second_of(first), first_of(second),
                                                             second_of(second), demo.pt1, demo.pt2, centre, radius),
                      centre, radius, "No such circle through the point");
  }
}

// The incircle of the triangle whose sides are the three lines, its vertices ordered
// line 1 with 3, line 1 with 2, line 2 with 3.
void circle_tangent_three_lines() {
  LineData l1, l2, l3;
  while (pick_line("Pick 1st line", l1) && pick_line("Pick 2nd line", l2) && pick_line("Pick 3rd line", l3)) {
    Point centre;
    double radius = 0;
    const bool meet = sextan::intersect_lines(first_of(l1), second_of(l1), first_of(l2), second_of(l2), demo.pt1) &&
                      sextan::intersect_lines(first_of(l1), second_of(l1), first_of(l3), second_of(l3), demo.pt2) &&
                      sextan::intersect_lines(first_of(l2), second_of(l2), first_of(l3), second_of(l3), demo.pt3);
    if (!meet) {
      refuse("Two of the lines are parallel");
      continue;
    }
    add_circle_or_say(sextan::inscribed_circle(demo.pt2, demo.pt1, demo.pt3, centre, radius), centre, radius,
                      "The three lines meet in one point");
  }
}

void circle_tangent_two_circles() {
  CircleData first, second;
  double radius = 0;
  while (pick_circle("Pick circle", first) && pick_circle("Pick circle", second) &&
         locate("Locate side for circle", demo.pt1) && enter_radius(radius)) {
    Point centre;
    add_circle_or_say(sextan::circle_tangent_two_arcs(centre_of(first), first.radius, centre_of(second), second.radius,
                                                      radius, demo.pt1, centre),
                      centre, radius, "No circle of that radius touches both circles");
  }
}

void circle_tangent_circle_and_line() {
  CircleData circle;
  LineData line;
  double radius = 0;
  while (pick_circle("Pick circle", circle) && pick_line("Pick line", line) &&
         locate("Locate side for circle", demo.pt1) && enter_radius(radius)) {
    Point centre;
    add_circle_or_say(sextan::circle_tangent_arc_line(centre_of(circle), circle.radius, first_of(line), second_of(line),
                                                      radius, demo.pt1, centre),
                      centre, radius, "No circle of that radius touches both");
  }
}

}  // namespace qv::demo
