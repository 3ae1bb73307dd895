// The commands of the LINES menu: through two points, horizontal and vertical, parallels,
// perpendiculars and tangents to one or two circles.
#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

void line_two_points() {
  demo.return_menu = demo.current_menu;
  while (point_step(false, demo.pt1) && point_step(true, demo.pt2)) add_segment(demo.pt1, demo.pt2);
}

// Horizontal for the angle 0; any other angle gives a vertical line.
void line_at_angle(double angle) {
  demo.return_menu = demo.current_menu;
  double d = 0;
  while (point_step(false, demo.pt1) && enter_number("Enter distance", d)) {
    const Point end = angle == 0 ? Point{demo.pt1.x + d, demo.pt1.y} : Point{demo.pt1.x, demo.pt1.y + d};
    // Typed numbers are finite, but what they add up to may not be; nothing infinite is drawn.
    if (!qv::finite(end)) {
      refuse("Line out of range");
      continue;
    }
    if (d == 0) {
      refuse("Distance must not be 0");
      continue;
    }
    if (!new_element()) continue;
    draw_line(demo.pt1, end);
  }
}

// Every further distance adds another parallel to the same picked line.
void parallel_lines() {
  LineData line;
  if (!pick_line("Pick line", line)) return;
  double d = 0;
  while (enter_number("Enter distance", d)) {
    Point o1, o2;
    sextan::parallel_line(first_of(line), second_of(line), d, o1, o2);
    add_segment(o1, o2);
  }
}

// From the point to its foot on the picked line, whichever way the line was drawn: the foot is
// where the perpendicular through the point meets the line.
void perpendicular_lines() {
  demo.return_menu = demo.current_menu;
  LineData line;
  if (!pick_line("Pick line", line)) return;
  while (point_step(true, demo.pt1)) {
    Point on_perpendicular, foot;
    sextan::perpendicular_point(demo.pt1, first_of(line), second_of(line), on_perpendicular);
    const bool off_the_line = on_perpendicular.x != demo.pt1.x || on_perpendicular.y != demo.pt1.y;
    if (off_the_line && sextan::intersect_lines(demo.pt1, on_perpendicular, first_of(line), second_of(line), foot))
      add_segment(demo.pt1, foot);
    else
      refuse("Point is on the line");
  }
}

// From the point step's point, touching the circle near where it was picked.
void line_tangent_to_circle() {
  demo.return_menu = demo.current_menu;
  CircleData circle;
  while (pick_circle("Pick circle near point of tangency", circle, &demo.pt1) && point_step(true, demo.pt2)) {
    Point touch;
    if (sextan::line_tangent_to_arc(demo.pt2, centre_of(circle), circle.radius, demo.pt1, touch))
      add_segment(demo.pt2, touch);
    else
      refuse("Point is inside the circle");
  }
}

void line_tangent_to_two_circles() {
  CircleData first, second;
  while (pick_circle("Pick 1st circle near point of tangency", first, &demo.pt1) &&
         pick_circle("Pick 2nd circle near point of tangency", second, &demo.pt2)) {
    Point t1, t2;
    if (sextan::line_tangent_to_two_arcs(centre_of(first), first.radius, centre_of(second), second.radius, demo.pt1,
                                         demo.pt2, t1, t2))
      add_segment(t1, t2);
    else
      refuse("No line touches both circles");
  }
}

}  // namespace qv::demo
