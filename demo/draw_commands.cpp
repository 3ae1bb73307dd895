// The commands of the DRAW menu: circle by centre and radius, arc by centre, start and end,
// rectangle by two corners, polyline by its points, and text at a point.
#include <cmath>
#include <vector>

#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr size_t MOST_POINTS = 32767;  // a polyline's count is 16-bit

double direction(const Point& from, const Point& to) {
  return std::atan2(double{to.y} - from.y, double{to.x} - from.x) * DEGREES_PER_RADIAN;
}

}  // namespace

void circle_centre_radius() {
  demo.return_menu = demo.current_menu;
  double radius = 0;
  while (point_step(true, demo.pt1) && enter_radius(radius)) add_circle(demo.pt1, radius);
}

// Counter-clockwise from the start point's direction to the end point's; the start point
// gives the radius. An end in the start's direction closes the circle.
void arc_centre_start_end() {
  demo.return_menu = demo.current_menu;
  while (marked_point(false, demo.pt1) && marked_point(false, demo.pt2) && point_step(true, demo.pt3)) {
    remove_marks();
    const double radius = sextan::distance_point_to_point(demo.pt1, demo.pt2);
    const bool end_off_centre = demo.pt3.x != demo.pt1.x || demo.pt3.y != demo.pt1.y;
    if (!(radius > 0) || !end_off_centre || !std::isfinite(radius)) {
      refuse("Start and end must lie off the centre");
      continue;
    }
    const double start = direction(demo.pt1, demo.pt2);
    double sweep = direction(demo.pt1, demo.pt3) - start;
    if (sweep <= 0) sweep += 360;
    if (!new_element()) continue;
    draw_arc(demo.pt1, static_cast<double>(radius), static_cast<double>(start), static_cast<double>(sweep));
  }
  remove_marks();
}

void rectangle_two_corners() {
  demo.return_menu = demo.current_menu;
  while (marked_point(false, demo.pt1) && point_step(true, demo.pt2)) {
    remove_marks();
    const double length = std::fabs(double{demo.pt2.x} - demo.pt1.x);
    const double width = std::fabs(double{demo.pt2.y} - demo.pt1.y);
    const Point centre{static_cast<double>((double{demo.pt1.x} + demo.pt2.x) / 2),
                       static_cast<double>((double{demo.pt1.y} + demo.pt2.y) / 2)};
    if (!(length > 0 && width > 0) || !qv::finite(centre) || !std::isfinite(length) || !std::isfinite(width)) {
      refuse("The corners must differ in x and in y");
      continue;
    }
    if (!new_element()) continue;
    draw_rectangle(centre, static_cast<double>(length), static_cast<double>(width), 0, 0);
  }
  remove_marks();
}

// Points until "Return" (or Enter); ending on the first point again closes the polyline. A
// "Return" with fewer than two points leaves the command.
void polyline_points() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    std::vector<Point> points;
    Point p;
    while (points.size() < MOST_POINTS && marked_point(false, p)) points.push_back(p);
    remove_marks();
    if (points.size() < 2) return;
    const bool closed = points.size() > 3 && points.back().x == points.front().x && points.back().y == points.front().y;
    if (closed) points.pop_back();
    if (!new_element()) continue;
    draw_polyline(MARKER_NONE, closed ? 1 : 0, static_cast<int16_t>(points.size()), points.data());
  }
}

// The screen's font at the point, in the text colour; an empty text adds nothing.
void text_at_point() {
  demo.return_menu = demo.current_menu;
  while (point_step(true, demo.pt1) && enter_text("Enter text")) {
    if (demo.response.text[0] == '\0') continue;
    if (fills_answer(demo.response.text)) {
      refuse("Too long");
      continue;
    }
    if (!new_element()) continue;
    draw_text(0, demo.pt1, demo.response.text, 0, 0, 0);
  }
}

}  // namespace qv::demo
