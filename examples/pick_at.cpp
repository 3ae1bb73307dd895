// What lies under a point, without a mouse: pick_at runs the pick a click runs, and the
// conversions say where a world point shows on the screen.
#include <cstdio>
#include <initializer_list>

#include <qv/pictor.hpp>

using namespace pictor;

int main() {
  open_graphics();
  DeviceInfo display{};
  inquire_display(display);
  Point corner1{0, 0}, corner2{1, display.ndc_height};
  open_view("DRAWING", corner1, corner2, 0, 1);  // the whole screen, 100 world units wide

  open_structure("FIGURE");
  set_element_id(1);
  draw_circle({0, 0}, 20);
  set_element_id(2);
  draw_line({-40, -30}, {40, -30});
  close_structure("FIGURE");
  post_structure_to_view("FIGURE", "DRAWING");

  NameSet every_type = 0;
  name_set_fill(every_type);
  for (const Point at : {Point{20, 0}, Point{10, -30}, Point{0, 0}}) {
    InputResponse answer{};
    if (pick_at("DRAWING", at, every_type, answer))
      std::printf("at (%.0f, %.0f): element %d of %s\n", at.x, at.y, static_cast<int>(answer.pick.element.id),
                  answer.pick.structure);
    else
      std::printf("at (%.0f, %.0f): nothing\n", at.x, at.y);
  }

  // Where the circle's rightmost point shows, and which world point the pixel there stands for.
  Point ndc{}, world{};
  DevicePoint pixel{};
  if (!world_to_ndc("DRAWING", {20, 0}, ndc) || !ndc_to_pixel(ndc, pixel) || !pixel_to_ndc(pixel, ndc) ||
      !ndc_to_world("DRAWING", ndc, world)) {
    std::printf("the conversions refused: %s\n", last_error().message);
    return 1;
  }
  std::printf("(20, 0) shows at pixel (%d, %d), which stands for (%.1f, %.1f)\n", pixel.x, pixel.y, world.x,
              world.y);
  close_graphics();
  return 0;
}
