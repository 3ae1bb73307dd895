// Draws a line found with Sextan on the headless machine and checks that it shows, that a
// screenshot is refused in a build without PNG output and that QV's internals stay hidden.
#include <cstdio>

#include "common/point.hpp"
#include <qv/machine.hpp>
#include <qv/pictor.hpp>
#include <qv/sextan.hpp>

#if __has_include("kernel/store.hpp") || __has_include("driver/device.hpp")
#error QV's internal headers are reachable
#endif

int main() {
  const app::Point own{1, 2};
  qv::Point meet{};
  // The diagonals of the square (-40, -30)..(40, 30) meet at the origin.
  if (!sextan::intersect_lines({-40, -30}, {40, 30}, {-40, 30}, {40, -30}, meet)) return 1;

  pictor::open_graphics();
  pictor::DeviceInfo display{};
  pictor::inquire_display(display);
  qv::Point corner1{0, 0}, corner2{1, display.ndc_height};
  pictor::open_view("ALL", corner1, corner2, 0, 1);
  pictor::open_structure("CROSS");
  pictor::set_color(1);
  pictor::draw_line({meet.x - 50, meet.y}, {meet.x + 50, meet.y});
  pictor::close_structure("CROSS");
  pictor::post_structure_to_view("CROSS", "ALL");

  // The line runs through the middle of the screen, across it.
  const int row = qv::platform::screen_height() / 2;
  int lit = 0;
  for (int x = 0; x < qv::platform::screen_width(); ++x) lit += qv::platform::pixel_value(x, row - 1) != 0 ||
                                                               qv::platform::pixel_value(x, row) != 0;
  const bool refused = !qv::platform::save_screenshot("consumer.png");
  pictor::close_graphics();
  std::printf("app point (%d, %d), %d pixels lit across, screenshot %s\n", own.column, own.row, lit,
              refused ? "refused" : "written");
  return lit >= qv::platform::screen_width() - 2 && refused ? 0 : 1;
}
