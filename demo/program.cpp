// Start-up, the five views and their structures, and the main loop over the menu codes.
#include <cstdio>

#include "demo.hpp"
#include "look.hpp"
#include "qv/platform.hpp"

namespace qv::demo {

using namespace pictor;

Demo demo;

namespace {

constexpr int16_t NO_FRAME = 0;

void open_area(const char* name, Point lower_left, Point upper_right, int16_t background = look().area_color) {
  open_view(name, lower_left, upper_right, background, NO_FRAME);
}

void open_screen(double h) {
  set_color(2);
  set_line_style(0);
  open_area(MENU_VIEW, {0, 0.15}, {0.25, h});
  const Window menu_window = window_of(MENU_VIEW);
  demo.menu_origin = {menu_window.min.x + 50, menu_window.max.y};
  open_structure_immediate(MENU);
  post_structure_to_view(MENU, MENU_VIEW);
  open_area(FIXED_VIEW, {0.25, 0}, {1, 0.05});
  open_area(COLOR_VIEW, {0, 0}, {0.25, 0.15});
  open_area(GRAPHIC_VIEW, {0.25, 0.05}, {1, h - 0.05}, look().drawing_color);
  demo.current_window = window_of(GRAPHIC_VIEW);
  demo.saved_window = window_of(GRAPHIC_VIEW);
  open_area(TITLE_VIEW, {0.25, h - 0.05}, {1, h});
  open_structure_immediate(TITLE);
  post_structure_to_view(TITLE, TITLE_VIEW);
  set_text_color(look().title_color);
  draw_text(0, look().title_start, look().title, 0, 0, 0);
  set_prompt({0.26, 0.06}, look().prompt_color, look().drawing_color);
  set_cursor_readout(GRAPHIC_VIEW, {0.995, 0.06});
  start_running_snaps();
  // A pick blinks long enough to be seen, not so long that it holds the user.
  set_pick_echo_time(0.25);
  open_structure(DRAWING);
  post_structure_to_view(DRAWING, GRAPHIC_VIEW);
  draw_menu(MAIN_MENU);
  draw_fixed_menu();
  draw_color_menu();
  set_color(2);
  set_text_color(2);
  // "Element", the first item of GET POINT, on every adapter.
  demo.get_point_click = menu_item_centre(0);
  demo.next_id = 0;
  demo.response = {};
  demo.response_pending = true;
}

}  // namespace

Window window_of(const char* view) {
  Point viewport_min, viewport_max;
  Window w;
  inquire_view_transformation(view, viewport_min, viewport_max, w.min, w.max);
  return w;
}

Point ndc_of(const char* view, const Point& world) {
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(view, viewport_min, viewport_max, window_min, window_max);
  return {viewport_min.x + (world.x - window_min.x) / (window_max.x - window_min.x) * (viewport_max.x - viewport_min.x),
          viewport_min.y + (world.y - window_min.y) / (window_max.y - window_min.y) * (viewport_max.y - viewport_min.y)};
}

int run_program() {
  open_graphics();
  DeviceInfo display{};
  inquire_display(display);
  if (display.ndc_height == 0) {
    // Nothing can be shown, so no click could ever reach a menu.
    std::fprintf(stderr, "qv: no supported display adapter was found\n");
    close_graphics();
    return 1;
  }
  choose_look(display);
  open_screen(display.ndc_height);
  open_drawing();
  start_history();
  int status = 0;
  // Declined: the drawing is another qv's and this run leaves it alone.
  for (bool going_on = take_drawing(); going_on;) {
    const int16_t code = select_menu_item();
    if (code == EXIT) {
      if (leave_with_drawing_kept(status)) break;
      continue;
    }
    // A command's first point has no base point to be held level or plumb from.
    demo.base_point = false;
    const bool ran = run_command(code);
    // Marks a command left behind are part of the drawing now, for undo as well.
    demo.marking = false;
    if (ran && demo.current_menu == GET_POINT_MENU) {
      // Left while GET POINT was up: its items mean nothing outside a point step, so the
      // command's menu comes back and the choice is spent.
      draw_menu(demo.return_menu);
      demo.response_pending = false;
    }
  }
  status = qv::platform::program_ending(status);
  close_graphics();
  return status;
}

}  // namespace qv::demo
