// The measures: the distance between two points, the angle between two lines or at a vertex,
// the area and perimeter of a polygon or a closed element, and what an element holds. They
// change nothing and say what they found on the message line; each repeats until GET POINT's
// "Return", another menu item or Escape.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "demo.hpp"
#include "look.hpp"
#include "measure.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr const char* MEASURED = "MEASURED";
constexpr int16_t DASHED = 1;

// The points measured so far, shown until the measure is said: a plus at each and dashes from
// one to the next, in the selection's colour (the prompt's where that is the background's, as
// on a one-bit screen), in a structure of their own that is no part of the drawing nor of its
// undo history.
class Marks {
 public:
  Marks() = default;
  Marks(const Marks&) = delete;
  Marks& operator=(const Marks&) = delete;
  ~Marks() {
    if (structure_exists(MEASURED)) delete_structure(MEASURED);
    open_structure(DRAWING);
  }

  void add(const Point& p) {
    if (!structure_exists(MEASURED)) {
      open_structure(MEASURED);
      structure_pickability(MEASURED, OFF);
      post_structure_to_view(MEASURED, GRAPHIC_VIEW);
    }
    open_structure(MEASURED);
    ElementBody mark{};
    mark.color = look().selection_color != look().drawing_color ? look().selection_color : look().prompt_color;
    mark.width = 1;
    mark.interior = 1;
    mark.type = MARKER;
    mark.marker = {MARKER_PLUS, p.x, p.y};
    draw_element(mark);
    if (!points_.empty()) {
      mark.type = LINE;
      mark.style = DASHED;
      mark.line = {points_.back().x, points_.back().y, p.x, p.y};
      draw_element(mark);
    }
    points_.push_back(p);
    open_structure(DRAWING);
  }
  const std::vector<Point>& points() const { return points_; }

 private:
  std::vector<Point> points_;
};

// The lines of a listing that one page of the message line shows, so that the narrowest screen
// still has room when each breaks in two.
constexpr size_t PAGE_LINES = 5;

// A pick that an empty line answers too (entered); false when the command is left.
bool pick_or_enter(const char* prompt, NameSet types, bool& entered) {
  NameSet classes = set_of(PICK);
  name_set_add(classes, STRING);
  for (;;) {
    if (!prompt_step(classes, types, prompt)) return false;
    entered = demo.response.type == STRING;
    if (!entered || demo.response.text[0] == '\0') return true;
    refuse("Pick a line, or press Enter for points");
  }
}

// The first line is a copy: the next request's answer takes the place of the pick.
bool angle_of_lines(LineData first) {
  LineData second;
  if (!pick_line("Pick 2nd line", second)) return false;
  const double angle =
      sextan::angle_between_lines(first_of(first), second_of(first), first_of(second), second_of(second));
  demo.notice = "Angle " + degrees(angle) + " (and " + degrees(180 - angle) + ")";
  return true;
}

bool angle_at_vertex() {
  Point p, vertex, q;
  Marks marks;
  if (!point_step(false, p, "Locate point on 1st side")) return false;
  marks.add(p);
  if (!point_step(false, vertex, "Locate vertex")) return false;
  marks.add(vertex);
  if (!point_step(true, q, "Locate point on 2nd side")) return false;
  const double angle = sextan::angle_at_vertex(vertex, p, q);
  if (std::isnan(angle)) refuse("A side's point must lie off the vertex");
  else demo.notice = "Angle " + degrees(angle);
  return true;
}

// Numbers as far apart as doubles reach have a distance or an area beyond them.
bool measurable(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void say_area(const MeasureText& n, double area, const char* around, double length) {
  if (!measurable({area, length})) return refuse("Too large to measure");
  demo.notice = "Area " + n.number(area) + ", " + around + " " + n.number(length);
}

void area_of_polygon(const std::vector<Point>& points) {
  if (points.size() < 3) return refuse("An area needs 3 points or more");
  MeasureText n;
  for (const Point& p : points) n.take(p);
  say_area(n, sextan::polygon_area(points), "perimeter", sextan::polyline_length(points, true));
}

// A closed polyline, a rectangle or a circle; false when the command is left.
bool area_of_element() {
  NameSet closed = set_of(POLYLINE);
  name_set_add(closed, RECT);
  name_set_add(closed, CIRCLE);
  if (!prompt_step(set_of(PICK), closed, "Pick closed polyline, rectangle or circle")) return false;
  const ElementBody& e = demo.response.pick.element;
  MeasureText n;
  if (e.type == CIRCLE) {
    n.take(e.circle.radius);
    say_area(n, sextan::circle_area(e.circle.radius), "circumference",
             sextan::edge_length(sextan::circle_edge(centre_of(e.circle), e.circle.radius)));
  } else if (e.type == RECT) {
    const sextan::Rectangle r{
        {e.rect.x, e.rect.y}, e.rect.length, e.rect.rect_width, e.rect.corner_radius, e.rect.angle};
    for (double size : {r.length, r.width, r.corner_radius}) n.take(size);
    const double area = sextan::rectangle_area(r);
    if (std::isnan(area)) {
      refuse("Its rounded corners overlap: no area");
    } else {
      say_area(n, area, "perimeter", sextan::rectangle_perimeter(r));
    }
  } else if (!e.polyline.closed) {
    refuse("An open polyline encloses no area");
  } else {
    area_of_polygon({e.polyline.points, e.polyline.points + e.polyline.count});
  }
  return true;
}

std::string joined(const std::vector<std::string>& lines, size_t first, size_t end) {
  std::string text = lines[first];
  for (size_t i = first + 1; i < end; ++i) text.append("\n").append(lines[i]);
  return text;
}

// A page at a time, each but the last waiting for Enter; false when the user left.
bool show_pages(const std::vector<std::string>& lines) {
  size_t first = 0;
  for (; lines.size() - first > PAGE_LINES; first += PAGE_LINES) {
    const std::string page = joined(lines, first, first + PAGE_LINES) + "\n(more: Enter)";
    if (!enter_text(page.c_str())) return false;
  }
  demo.notice = joined(lines, first, lines.size());
  return true;
}

}  // namespace

void distance_command() {
  demo.return_menu = demo.current_menu;
  Point a, b;
  for (;;) {
    Marks marks;
    if (!point_step(false, a, "Locate 1st point")) return;
    marks.add(a);
    if (!point_step(true, b, "Locate 2nd point")) return;
    const double distance = sextan::distance_point_to_point(a, b), dx = b.x - a.x, dy = b.y - a.y;
    if (!measurable({distance, dx, dy})) {
      refuse("Too large to measure");
      continue;
    }
    MeasureText n;
    n.take(a);
    n.take(b);
    demo.notice = "Distance " + n.number(distance) + ", dx " + n.number(dx) + ", dy " + n.number(dy) + ", angle " +
                  degrees(sextan::direction_of(a, b));
  }
}

void angle_command() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    bool points = false;
    if (!pick_or_enter("Pick 1st line (Enter: points)", set_of(LINE), points)) return;
    if (!(points ? angle_at_vertex() : angle_of_lines(demo.response.pick.element.line))) return;
  }
}

// Points until Enter (or GET POINT's "Return"); Enter at once measures an element instead.
void area_command() {
  demo.return_menu = demo.current_menu;
  const EnterEnds enter_ends;
  for (;;) {
    Marks marks;
    Point p;
    while (point_step(
        false, p, marks.points().empty() ? "Locate point (Enter: pick an element)" : "Locate next point (Enter: area)"))
      marks.add(p);
    if (!demo.return_chosen) return;
    if (!marks.points().empty()) {
      area_of_polygon(marks.points());
    } else if (!area_of_element()) {
      return;
    }
  }
}

void list_command() {
  ElementBody e;
  Point at;
  while (pick_any("Pick element to list", e, at))
    if (!show_pages(element_listing(e))) return;
}

}  // namespace qv::demo
