// Two drawings in one program: each instance of Pictor has a store, views and a virtual PC of
// its own, so the same names mean different things in each and each screen is its own. The
// program draws a plan and a detail, goes back to the plan, writes each screen to a PNG file
// and lets both instances go.
#include <cstdio>

#include <qv/machine.hpp>
#include <qv/pictor.hpp>

using namespace pictor;

namespace {

// Starts the current instance with one view over its whole screen, 100 world units wide, and
// the structure drawn there open: both are called "SHEET" in either instance.
void open_sheet() {
  open_graphics();
  DeviceInfo display{};
  inquire_display(display);
  Point corner1{0, 0}, corner2{1, display.ndc_height};
  open_view("SHEET", corner1, corner2, 0, 1);
  open_structure("SHEET");
  post_structure_to_view("SHEET", "SHEET");
}

// What the current instance's "SHEET" holds and shows.
void report(const char* name, const char* png) {
  int32_t counts[3] = {};
  uint32_t removals = 0;
  inquire_element_counts("SHEET", counts, removals);
  int lit = 0;
  for (int y = 0; y < qv::platform::screen_height(); ++y)
    for (int x = 0; x < qv::platform::screen_width(); ++x) lit += qv::platform::pixel_value(x, y) != 0;
  std::printf("%s: %d elements, %d pixels lit, %s %s\n", name, static_cast<int>(counts[0] + counts[1] + counts[2]),
              lit, png, qv::platform::save_screenshot(png) ? "written" : "not written");
}

}  // namespace

int main() {
  Instance* const start = current_instance();  // the thread's default instance
  Instance* plan = create_instance();
  Instance* detail = create_instance();

  // A room with a door in its lower wall.
  make_current(plan);
  open_sheet();
  set_color(1);
  const Point walls[] = {{-5, -25}, {-30, -25}, {-30, 25}, {30, 25}, {30, -25}, {5, -25}};
  draw_polyline(MARKER_NONE, 0, 6, walls);
  draw_arc({5, -25}, 10, 180, -90);

  // The door's hinge, drawn larger, on a screen of its own.
  make_current(detail);
  open_sheet();
  set_color(5);
  draw_circle({0, 0}, 20);
  draw_line({-35, 0}, {35, 0});

  // The plan is as it was left, its structure still open: a table goes in.
  make_current(plan);
  set_color(2);
  draw_rectangle({10, 5}, 20, 12, 2, 0);

  report("plan", "plan.png");
  make_current(detail);
  report("detail", "detail.png");

  // Letting the current instance go puts the thread back on its default instance.
  destroy_instance(plan);
  destroy_instance(detail);
  std::printf("back on the default instance: %s\n", current_instance() == start ? "yes" : "no");
  return 0;
}
