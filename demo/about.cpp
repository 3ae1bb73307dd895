// The About screen: three pages of text in the drawing area, paged from the menu.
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

// Placed by the window last read, which FULL and RVIEW leave behind.
void show_page(int page) {
  open_structure(INFO);
  empty_structure(INFO);
  set_text_color(look().about_color);
  Point at{demo.current_window.min.x + 10, demo.current_window.max.y - 10};
  for (int line = PAGE_STARTS[page]; line < PAGE_STARTS[page + 1]; ++line, at.y -= 5)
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
