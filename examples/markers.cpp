// Markers: a small Pictor program. A click in the drawing area places a marker there, a click
// on a marker picks it (it blinks), a typed line is shown and printed, "save FILE.png" writes
// the screen to a file, and "quit" ends the program.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "qv/pictor.hpp"
#include "qv/platform.hpp"
#include "qv/machine.hpp"
#include "qv/window.hpp"

using namespace pictor;

namespace {

constexpr const char* DRAWING = "DRAWING";
constexpr const char* MESSAGE = "MESSAGE";
constexpr const char* PROMPT = "Click or type (quit ends):";
constexpr int16_t MARKER_COLORS[] = {5, 3, 6, 7, 10, 11, 12, 2};
constexpr int16_t MARKER_KINDS = MARKER_DISC + 1;  // every kind that draws something
// Lit text in a framed black strip: a one-bit screen clears a view's background whatever its
// colour, so dark text on a coloured strip would not show there.
constexpr int16_t MESSAGE_TEXT = 1;

Point message_origin;  // where the message strip's text starts, in its world coordinates

// From the bottom: the prompt line, the message strip, then the drawing area up to the top of
// the screen, sized for the adapter that was found.
void open_screen() {
  open_graphics();
  DeviceInfo display{};
  inquire_display(display);
  const double pixel = display.ndc_height / display.max_y;
  const double line = (display.char_height + 6) * pixel;

  Point message_min{0, line};
  Point message_max{1, 2 * line};
  open_view(MESSAGE, message_min, message_max, 0, 1);
  Point drawing_min{0, 2 * line + pixel};
  Point drawing_max{1, display.ndc_height};
  open_view(DRAWING, drawing_min, drawing_max, 0, 1);

  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(MESSAGE, viewport_min, viewport_max, window_min, window_max);
  message_origin = {window_min.x + 1, window_min.y + (window_max.y - window_min.y) * 0.3};

  open_structure("MARKERS");
  post_structure_to_view("MARKERS", DRAWING);
  close_structure("MARKERS");
  open_structure("MESSAGE");
  post_structure_to_view("MESSAGE", MESSAGE);
  structure_pickability("MESSAGE", OFF);
  close_structure("MESSAGE");

  set_prompt({0.01, 5 * pixel}, 1, 0);
}

// One line of text in the message strip, and on standard output.
void show(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
  empty_structure("MESSAGE");
  open_structure("MESSAGE");
  set_text_color(MESSAGE_TEXT);
  draw_text(0, message_origin, text, 0, 0, 0);
  close_structure("MESSAGE");
}

void place_marker(int32_t id, const Point& at) {
  open_structure("MARKERS");
  set_element_id(id);
  set_color(MARKER_COLORS[(id - 1) % std::size(MARKER_COLORS)]);
  draw_marker(static_cast<int16_t>((id - 1) % MARKER_KINDS), at);
  close_structure("MARKERS");
}

void run() {
  NameSet classes = 0;
  name_set_add(classes, LOCATOR);
  name_set_add(classes, PICK);
  name_set_add(classes, STRING);
  NameSet markers = 0;
  name_set_add(markers, MARKER);

  InputResponse r{};
  char line[ANSWER_SIZE + 64];
  int32_t placed = 0;
  for (;;) {
    request_input(classes, markers, PROMPT, r);
    if (r.type == STRING) {
      if (std::strcmp(r.text, "quit") == 0) return;
      if (std::strncmp(r.text, "save ", 5) == 0) {
        const bool saved = qv::platform::save_screenshot(r.text + 5);
        std::snprintf(line, sizeof line, saved ? "saved %s" : "cannot save %s", r.text + 5);
      } else {
        std::snprintf(line, sizeof line, "typed \"%s\"", r.text);
      }
    } else if (r.type == PICK) {
      std::snprintf(line, sizeof line, "picked marker %d at (%.1f, %.1f)", static_cast<int>(r.pick.element.id),
                    r.pick.element.marker.x, r.pick.element.marker.y);
    } else if (r.type == LOCATOR && std::strcmp(r.view, DRAWING) == 0) {
      place_marker(++placed, r.point);
      std::snprintf(line, sizeof line, "marker %d at (%.1f, %.1f)", static_cast<int>(placed), r.point.x, r.point.y);
    } else {
      continue;
    }
    show(line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int status = qv::platform::start_front_end(argc, argv);
  if (status >= 0) return status;
  qv::platform::set_dump_handler(dump_database);
  // A run the front end ends (script used up, window closed) still gives the screen back.
  qv::platform::set_exit_handler([](int) { close_graphics(); });
  open_screen();
  run();
  const int ended = qv::platform::program_ending(0);
  close_graphics();
  return ended;
}
