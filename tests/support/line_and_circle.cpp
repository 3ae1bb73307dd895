// A line and a circle in one view.
#include "support/line_and_circle.hpp"

#include "qv/pictor.hpp"

using namespace pictor;

void open_line_and_circle() {
  Point a{0.1, 0.1}, b{0.9, 0.7};
  open_view("MAIN", a, b, 0, 0);
  open_structure("S");
  post_structure_to_view("S", "MAIN");
  set_element_id(1);
  draw_line({-40, 0}, {0, 0});
  set_element_id(2);
  draw_circle({20, 0}, 10);
}
