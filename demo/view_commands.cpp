// The six buttons under the drawing area (ZOOM, PAN, FULL, SVIEW, RVIEW and CLEAR), the
// wheel's zoom about the cursor and the zoom-out step.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr double WHEEL_STEP = 1.25;  // a wheel step in makes the window this much smaller
constexpr double ZOOM_OUT_STEP = 2;

// zoom orders the corners it is given, so it gets copies.
void zoom_to(Point a, Point b) { zoom(GRAPHIC_VIEW, a, b); }

// The window scaled by `factor` about `centre`, which stays where it is on the screen; it
// follows as ZOOM's window does.
void scale_window(const Point& centre, double factor) {
  const Window w = window_of(GRAPHIC_VIEW);
  auto moved = [&](const Point& corner) {
    return Point{static_cast<double>(centre.x + (double{corner.x} - centre.x) * factor),
                 static_cast<double>(centre.y + (double{corner.y} - centre.y) * factor)};
  };
  const Point a = moved(w.min), b = moved(w.max);
  if (!qv::finite(a) || !qv::finite(b)) return refuse("Cannot zoom out further");
  if (a.x == b.x || a.y == b.y || (factor < 1 && a.x == w.min.x && b.x == w.max.x))
    return refuse("Cannot zoom in further");
  zoom_to(a, b);
  demo.current_window = window_of(GRAPHIC_VIEW);
}

// The first question also takes the words "out" and "fit".
void zoom_command() {
  Point first;
  for (;;) {
    std::string word;
    if (!locate("Type out or fit, or\nLocate lower left corner of new window", first, &word)) return;
    // An empty line comes back as an empty word as well, and gives no point.
    const bool blank_line = demo.response.type == STRING &&
                            std::string_view(demo.response.text).find_first_not_of(" \t") == std::string_view::npos;
    if (word.empty() && !blank_line) break;
    if (word == "out") return zoom_out();
    if (word == "fit") return fit_drawing();
    refuse("Type out, fit or a point");
  }
  Point second;
  if (!locate("Locate upper right corner of new window", second)) return;
  zoom_to(first, second);
  demo.current_window = window_of(GRAPHIC_VIEW);
}

void pan_command() {
  Point centre;
  if (!locate("Locate new center of window", centre)) return;
  pan(GRAPHIC_VIEW, centre);
  demo.current_window = window_of(GRAPHIC_VIEW);
}

void clear_command() {
  if (!enter_text("Erase drawing area? (y/n)")) return;
  const char* answer = demo.response.text;
  if ((answer[0] != 'Y' && answer[0] != 'y') || answer[1] != '\0') return;
  demo.next_id = 0;
  autosave_before_large_change();
  empty_structure(DRAWING);
  demo.changed = true;
  zoom_to(demo.current_window.min, demo.current_window.max);
}

void run_button(int16_t button) {
  switch (menu_item(static_cast<int16_t>(items_of(BUTTON_ROW).first + button)).code) {
    case VIEW_ZOOM: return zoom_command();
    case VIEW_PAN: return pan_command();
    case VIEW_FULL: return set_window(GRAPHIC_VIEW, 100, 1);
    case VIEW_SAVE: demo.saved_window = window_of(GRAPHIC_VIEW); return;
    case VIEW_RESTORE: return zoom_to(demo.saved_window.min, demo.saved_window.max);
    case VIEW_CLEAR: return clear_command();
    default: return;
  }
}

}  // namespace

void wheel_zoom(const InputResponse& turn) {
  if (std::strcmp(turn.view, GRAPHIC_VIEW) != 0) return;
  scale_window(turn.wheel.point, std::pow(WHEEL_STEP, -turn.wheel.steps));
}

void fit_drawing() {
  Point low, high;
  if (!inquire_structure_extents(DRAWING, low, high)) return refuse("Nothing is drawn to fit");
  const Window w = window_of(GRAPHIC_VIEW);
  const double aspect = (double{w.max.y} - w.min.y) / (double{w.max.x} - w.min.x);
  constexpr double MARGIN = 1.1;
  double width = std::max((double{high.x} - low.x) * MARGIN, (double{high.y} - low.y) * MARGIN / aspect);
  // A point alone, or one line along an axis, keeps the window's size about it.
  if (!(width > 0)) width = double{w.max.x} - w.min.x;
  const double cx = (double{low.x} + high.x) / 2, cy = (double{low.y} + high.y) / 2;
  const Point a{static_cast<double>(cx - width / 2), static_cast<double>(cy - width * aspect / 2)};
  const Point b{static_cast<double>(cx + width / 2), static_cast<double>(cy + width * aspect / 2)};
  if (!qv::finite(a) || !qv::finite(b) || a.x == b.x || a.y == b.y) return refuse("The drawing is too large to fit");
  zoom_to(a, b);
  demo.current_window = window_of(GRAPHIC_VIEW);
}

void zoom_out() {
  const Window w = window_of(GRAPHIC_VIEW);
  scale_window({(w.min.x + w.max.x) / 2, (w.min.y + w.max.y) / 2}, ZOOM_OUT_STEP);
}

// A button pressed during a view command's question ends that command and runs instead, so
// the question it left is not asked again afterwards.
void view_command() {
  demo.in_view_command = true;
  for (int16_t button = demo.fixed_command; button >= 0;) {
    demo.next_button = -1;
    run_button(button);
    button = demo.next_button;
  }
  demo.in_view_command = false;
  demo.cancelled = false;
}

}  // namespace qv::demo
