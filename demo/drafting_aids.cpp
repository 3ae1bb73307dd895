// The drafting aids of the mouse: a grid of dots over the drawing area, grid snap and ortho.
#include <charconv>
#include <string>

#include "demo.hpp"
#include "qv/pictor_grid.hpp"
#include "look.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// The spacing as the shortest text that reads back to it: "10", "0.25".
std::string shortest(double value) {
  char text[32];
  // The longest shortest form of a double takes 24 characters, so 32 always suffice and the error
  // code needs no check. No terminator is written, hence the string is built up to the end
  // pointer.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string state_of(const char* aid, bool on) { return std::string(aid) + (on ? " on" : " off"); }

}  // namespace

// Asks again after each refusal; when enter_text returns false, the grid stays as it was.
void grid_command() {
  for (;;) {
    if (!enter_text("Enter grid spacing (Enter: off)")) return;
    const std::string text = demo.response.text;
    double spacing = 0;
    std::string reason;
    // Blank text skips the checks and leaves spacing at 0, which means off; a typed 0 is refused
    // below.
    if (text.find_first_not_of(" \t") != std::string::npos) {
      if (!typed_number(text.c_str(), spacing, reason)) {
        refuse(reason);
        continue;
      }
      // Written as a negation so that NaN is refused too.
      if (!(spacing > 0)) {
        refuse("Grid spacing must be more than 0");
        continue;
      }
    }
    demo.grid_spacing = spacing;
    set_view_grid(GRAPHIC_VIEW, spacing, look().grid_color);
    if (spacing == 0) {
      demo.notice = "Grid off";
      return;
    }
    // The view is asked back because a grid can be set yet not shown; grid_spacing is kept either
    // way, so snap still uses it.
    double shown_spacing = 0;
    int16_t color = 0, shown = OFF;
    inquire_view_grid(GRAPHIC_VIEW, shown_spacing, color, shown);
    demo.notice = "Grid " + shortest(spacing) + (shown == ON ? "" : " (too fine to show here: zoom in)");
    return;
  }
}

void grid_snap_command() {
  demo.grid_snap = !demo.grid_snap;
  demo.notice = state_of("Grid snap", demo.grid_snap) + (demo.grid_snap && demo.grid_spacing == 0 ? " (no grid)" : "");
}

void ortho_command() {
  demo.ortho = !demo.ortho;
  demo.notice = state_of("Ortho", demo.ortho);
}

Point aided_point(const Point& clicked) {
  Point p = clicked;
  // Snap runs first and ortho takes its result, so ortho has the last word.
  if (demo.grid_snap && demo.grid_spacing > 0) sextan::nearest_grid_point(p, demo.grid_spacing, p);
  if (demo.ortho && demo.base_point) sextan::ortho_point(demo.last_point, p, p);
  return p;
}

}  // namespace qv::demo
