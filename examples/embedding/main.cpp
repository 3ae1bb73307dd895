// A circle through three points and a tangent to it from a point, drawn with Pictor; every
// pick is printed, and typing "quit" ends the program.
#include <cstdio>
#include <cstring>

#include <qv/pictor.hpp>
#include <qv/platform.hpp>
#include <qv/sextan.hpp>
#include <qv/window.hpp>

using namespace pictor;

int main(int argc, char** argv) {
  const int status = qv::platform::start_front_end(argc, argv);
  if (status >= 0) return status;
  // When the front end ends the run (script used up, window closed) the screen is given back.
  qv::platform::set_exit_handler([](int) { close_graphics(); });
  open_graphics();

  // The whole screen; the new view's window is 100 wide and centred on the origin.
  DeviceInfo display{};
  inquire_display(display);
  Point corner1{0, 0}, corner2{1, display.ndc_height};
  open_view("DRAWING", corner1, corner2, 0, 1);

  Point centre{};
  double radius = 0;
  sextan::circle_through_three_points({-20, 0}, {0, 20}, {20, 0}, centre, radius);
  const Point from{40, 0};
  Point touch{};
  sextan::line_tangent_to_arc(from, centre, radius, {0, 40}, touch);

  open_structure("FIGURE");
  set_element_id(1);
  draw_circle(centre, radius);
  set_element_id(2);
  draw_line(from, touch);
  close_structure("FIGURE");
  post_structure_to_view("FIGURE", "DRAWING");

  NameSet classes = 0;
  name_set_add(classes, PICK);
  name_set_add(classes, STRING);
  NameSet every_type = 0;
  name_set_fill(every_type);
  InputResponse answer{};
  for (;;) {
    request_input(classes, every_type, "Pick the circle or the tangent:", answer);
    if (answer.type == STRING && std::strcmp(answer.text, "quit") == 0) break;
    if (answer.type != PICK) continue;
    const ElementBody& e = answer.pick.element;
    if (e.type == CIRCLE) {
      std::printf("picked circle %d: centre (%.1f, %.1f), radius %.1f\n", static_cast<int>(e.id), e.circle.x,
                  e.circle.y, e.circle.radius);
    } else if (e.type == LINE) {
      std::printf("picked line %d: (%.1f, %.1f) to (%.1f, %.1f)\n", static_cast<int>(e.id), e.line.x1,
                  e.line.y1, e.line.x2, e.line.y2);
    }
    std::fflush(stdout);
  }
  const int ended = qv::platform::program_ending(0);
  close_graphics();
  return ended;
}
