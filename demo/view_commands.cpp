// The six buttons under the drawing area: ZOOM, PAN, FULL, SVIEW, RVIEW and CLEAR.
#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// zoom orders the corners it is given, so it gets copies.
void zoom_to(Point a, Point b) { zoom(GRAPHIC_VIEW, a, b); }

void zoom_command() {
  Point first;
  if (!locate("Locate lower left corner of new window", first)) return;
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
  if (!enter_text("Erase drawing area?")) return;
  const char* answer = demo.response.text;
  if ((answer[0] != 'Y' && answer[0] != 'y') || answer[1] != '\0') return;
  demo.next_id = 0;
  empty_structure(DRAWING);
  demo.changed = true;
  zoom_to(demo.current_window.min, demo.current_window.max);
}

}  // namespace

void view_command() {
  // Read before the first request: a button pressed during it runs its own command.
  switch (menu_item(static_cast<int16_t>(FIRST_BUTTON + demo.fixed_command)).code) {
    case 101: return zoom_command();
    case 102: return pan_command();
    case 103: return set_window(GRAPHIC_VIEW, 100, 1);
    case 104: demo.saved_window = window_of(GRAPHIC_VIEW); return;
    case 105: return zoom_to(demo.saved_window.min, demo.saved_window.max);
    case 106: return clear_command();
  }
}

}  // namespace qv::demo
