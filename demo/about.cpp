// The About screen: three pages of text in the drawing area, paged from the menu.
#include <algorithm>
#include <iterator>

#include "demo.hpp"
#include "look.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr const char* ABOUT_TEXT[] = {
    // Page 1.
    "Sextan is a library of functions",
    "that construct 2D geometries, for example",
    "a LINE TANGENT to 2 ARCS passing through a",
    "POINT or a CIRCLE TANGENT to 2 ARCS with a",
    "given RADIUS, or calculate geometric",
    "relationships, such as the INTERSECTION of",
    "2 ARCS, the INTERSECTION of a LINE and an",
    "ARC, and the DIRECTION from a POINT to a",
    "LINE.",
    "",
    "Sextan can be used as a building",
    "block for CAD, CAM or CAE applications, as",
    "well as many others. Sextan can be",
    "used with Pictor or any other",
    "graphics library.",
    // Page 2.
    "Sextan, like Pictor, is a",
    "portable library that lets you develop",
    "complex graphics applications across a",
    "variety of operating systems hardware",
    "platforms and graphics environments.",
    "",
    "This program demonstrates many of the",
    "functions in Sextan. The menus are",
    "arranged like those of a CAD program. All",
    "of the graphics you see were developed",
    "using Pictor.",
    // Page 3.
    "Copyright (c) 2026 the QV project",
    "Sextan and Pictor are written anew",
    "by the QV project for today's machines.",
    "Free to use, change and share.",
    "",
    "Sextan and Pictor are the names of",
    "the two libraries of the QV project.",
};
static_assert(std::size(ABOUT_TEXT) == 33);

constexpr int PAGE_STARTS[] = {0, 15, 26, 33};

// In the drawing area's first window the page starts 10 units in from the top left corner,
// a line every 5 units.
constexpr float FIRST_WIDTH = 100;
constexpr float MARGIN = 10;
constexpr float PITCH = 5;
// Kept free at the bottom: the prompt and the reason above it, in character lines.
constexpr int PROMPT_LINES = 3;

// The world units of the drawing area's window that one pixel of the screen spans upwards.
float world_per_pixel(const Window& w) {
  DeviceInfo display{};
  inquire_display(display);
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(GRAPHIC_VIEW, viewport_min, viewport_max, window_min, window_max);
  const float pixels = (viewport_max.y - viewport_min.y) / display.ndc_height * (display.max_y + 1);
  return pixels > 0 ? (w.max.y - w.min.y) / pixels : 0;
}

// Placed by the window last read, which FULL and RVIEW leave behind, and scaled with it, so a
// page looks the same after a zoom. Where the screen is short, the lines close up (never closer
// than a character) so that the page ends above the prompt.
void show_page(int page) {
  open_structure(INFO);
  empty_structure(INFO);
  set_text_color(look().about_color);
  const Window& w = demo.current_window;
  const float scale = (w.max.x - w.min.x) / FIRST_WIDTH;
  const int lines = PAGE_STARTS[page + 1] - PAGE_STARTS[page];
  DeviceInfo display{};
  inquire_display(display);
  const float pixel = world_per_pixel(w);
  const float room = (w.max.y - w.min.y) - MARGIN * scale - PROMPT_LINES * (display.char_height + 2) * pixel;
  const float pitch = std::max(std::min(PITCH * scale, room / lines), (display.char_height + 1) * pixel);
  Point at{w.min.x + MARGIN * scale, w.max.y - MARGIN * scale};
  for (int line = PAGE_STARTS[page]; line < PAGE_STARTS[page + 1]; ++line, at.y -= pitch)
    draw_text(0, at, ABOUT_TEXT[line], 0, 0, 0);
}

}  // namespace

void show_about() {
  structure_visibility(DRAWING, OFF);
  open_structure(INFO);
  post_structure_to_view(INFO, GRAPHIC_VIEW);
  show_page(0);
  if (select_menu_item() == CONTINUE) {
    show_page(1);
    if (select_menu_item() == CONTINUE) {
      draw_menu(LAST_ABOUT_MENU);
      show_page(2);
      select_menu_item();
    }
  }
  delete_structure(INFO);
  structure_visibility(DRAWING, ON);
}

}  // namespace qv::demo
