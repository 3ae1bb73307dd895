// Device input and echo: the polled interaction that gives back a screen point or a typed
// text, with its prompt, its echo and the locator cursor.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "driver/drawing_state.hpp"
#include "driver/driver_state.hpp"

namespace pictor {

namespace {

constexpr uint16_t ARROW_ROWS[16] = {0x8000, 0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00, 0xFF00,
                                     0xF800, 0xD800, 0x8C00, 0x0C00, 0x0600, 0x0600, 0x0000, 0x0000};

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_UP = 328;
constexpr int KEY_LEFT = 331;
constexpr int KEY_RIGHT = 333;
constexpr int KEY_DOWN = 336;
constexpr size_t MAX_TEXT = ANSWER_SIZE - 1;

// The prompt stays whole on its line while the text typed after it keeps this many columns.
constexpr size_t LEAST_ECHO_COLUMNS = 8;

// What one request works with while it waits.
struct Request {
  InputResponse& response;
  int16_t prompt_color;
  int16_t erase_color;
  DevicePoint line_at;      // where the prompt's last line starts, the text typed after it
  std::string prompt_line;  // that line of the prompt
  size_t columns;           // the character cells from there to the right end of the screen
  std::string shown;        // what the line shows now
  Point box_min;
  Point box_max;
  bool done = false;
  PixelBox erased;  // what the erase colour has been drawn over
};

// The prompt's last line with the text typed after it: all of it when it fits with one cell to
// spare for the next character; else its end after "...", so that the end of the text stays in
// view. The prompt stays whole while the text keeps LEAST_ECHO_COLUMNS of its own.
std::string shown_line(const Request& q) {
  if (q.response.text[0] == '\0') return q.prompt_line;
  const std::string line = q.prompt_line + " " + q.response.text;
  if (line.size() < q.columns) return line;
  const size_t prompt = q.prompt_line.size() + 1;
  const std::string head = (prompt + 3 + LEAST_ECHO_COLUMNS < q.columns ? line.substr(0, prompt) : "") + "...";
  const size_t tail = q.columns > head.size() + 1 ? q.columns - 1 - head.size() : 0;
  return head + line.substr(line.size() - tail);
}

void erase_text(Request& q, const DevicePoint& at, const char* text) {
  device_set_text_color(q.erase_color);
  device_text(at, text, q.box_min, q.box_max);
  q.erased.take(text_box(at, text));
}

// The last line shown anew after the text changed.
void draw_echo(Request& q) {
  const std::string shown = shown_line(q);
  if (shown == q.shown) return;
  erase_text(q, q.line_at, q.shown.c_str());
  q.shown = shown;
  device_set_text_color(q.prompt_color);
  device_text(q.line_at, q.shown.c_str(), q.box_min, q.box_max);
}

bool moves_cursor(int key) {
  return key == KEY_ESCAPE || key == KEY_SPACE || key == KEY_UP || key == KEY_LEFT || key == KEY_RIGHT ||
         key == KEY_DOWN;
}

int16_t clamp(int v, int high) { return static_cast<int16_t>(v < 0 ? 0 : v > high ? high : v); }

void cursor_key(int key, Request& q) {
  if (key == KEY_SPACE) {
    q.done = true;
    q.response.type = SCREEN_POINT;
    return;  // the cursor stays drawn until the request hides it
  }
  DevicePoint& c = driver_state().cursor_position;
  const int step = driver_state().cursor_step;
  draw_cursor();
  switch (key) {
    case KEY_ESCAPE:
      driver_state().cursor_step = driver_state().cursor_step == 10 ? 1 : 10;
      break;
    case KEY_LEFT:
      c.x = clamp(c.x - step, driver_state().info.max_x);
      break;
    case KEY_RIGHT:
      c.x = clamp(c.x + step, driver_state().info.max_x);
      break;
    case KEY_UP:
      c.y = clamp(c.y - step, driver_state().info.max_y);
      break;
    case KEY_DOWN:
      c.y = clamp(c.y + step, driver_state().info.max_y);
      break;
  }
  draw_cursor();
}

void text_key(int key, Request& q) {
  char* text = q.response.text;
  const size_t length = std::strlen(text);
  if (key == KEY_ENTER) {
    q.done = true;
    q.response.type = STRING;
  } else if (key == KEY_ESCAPE) {
    // The question is cancelled; what was typed is no answer.
    text[0] = '\0';
    draw_echo(q);
    q.done = true;
    q.response.type = CANCEL;
  } else if (key == KEY_BACKSPACE) {
    if (length == 0) return;
    text[length - 1] = '\0';
    draw_echo(q);
  } else if (length < MAX_TEXT) {
    text[length] = static_cast<char>(key & 0xFF);
    text[length + 1] = '\0';
    draw_echo(q);
  }
}

// A key that ends a request for keys even while a text is typed: Ctrl with a letter, but for
// those that are Backspace, Tab and Enter, and a function key, which a program gives commands.
bool control_key(int key) {
  constexpr int CTRL_Z = 26;
  constexpr int F1 = 315, F10 = 324, F11 = 389, F12 = 390;
  if (key >= F1 && key <= F10) return true;
  if (key == F11 || key == F12) return true;
  return key > 0 && key <= CTRL_Z && key != KEY_BACKSPACE && key != KEY_TAB && key != KEY_ENTER;
}

// The lines of a prompt, apart by '\n'.
std::vector<std::string> lines_of(const char* prompt) {
  std::vector<std::string> lines(1);
  for (const char* c = prompt; *c; ++c) {
    if (*c == '\n')
      lines.emplace_back();
    else
      lines.back() += *c;
  }
  return lines;
}

// Each line of a prompt where it stands: the last line at the prompt position, the lines
// before it above, a character cell and two pixels apart.
template <class Each>
void each_prompt_line(const std::vector<std::string>& lines, DevicePoint at, Each each) {
  const int pitch = driver_state().info.char_height + 2;
  for (size_t i = lines.size(); i-- > 0; at.y = to_pixel(static_cast<double>(at.y) - pitch))
    if (!lines[i].empty()) each(at, lines[i].c_str());
}

int read_key_code() {
  const int code = platform().read_key();
  return code != 0 ? code : 256 + platform().read_key();
}

}  // namespace

namespace {

// One read of the mouse: whether a button is down, and where it is.
bool read_mouse(DevicePoint& at) {
  int16_t x = 0;
  int16_t y = 0;
  const bool down = platform().mouse_read(x, y) != 0;
  at = {x, y};
  return down;
}

}  // namespace

bool poll_mouse(DevicePoint& p) {
  DevicePoint at;
  if (!read_mouse(at)) return false;
  p = at;
  return true;
}

void device_xor_bitmap(const DevicePoint& top_left, const uint16_t* rows, int height, int16_t value,
                       const PixelBox& clip) {
  if (planar_adapter()) {
    load_color(value);
    write_graphics_register(GC_FUNCTION_SELECT, FUNCTION_XOR);
  }
  for (int r = 0; r < height; ++r)
    for (int k = 0; k < 16; ++k) {
      const int x = top_left.x + k;
      const int y = top_left.y + r;
      if ((rows[r] & (0x8000 >> k)) && on_screen(x, y) && x >= clip.top_left.x && x <= clip.bottom_right.x &&
          y >= clip.top_left.y && y <= clip.bottom_right.y)
        device_plot({static_cast<int16_t>(x), static_cast<int16_t>(y)}, value, true);
    }
  if (planar_adapter()) {
    write_graphics_register(GC_FUNCTION_SELECT, FUNCTION_REPLACE);
    restore_graphics_controller();
  }
}

void draw_cursor() {
  const PixelBox screen{{0, 0}, {INT16_MAX, INT16_MAX}};
  // The planes flip by colour 1's value; the CGA and the Hercules card by their first bit.
  const int16_t value = planar_adapter() ? driver_state().color_map[1] : int16_t{1};
  device_xor_bitmap(driver_state().cursor_position, ARROW_ROWS, 16, value, screen);
}

void show_cursor() {
  if (driver_state().mouse_present)
    platform().mouse_show();
  else
    draw_cursor();
}

void hide_cursor() {
  if (driver_state().mouse_present)
    platform().mouse_hide();
  else
    draw_cursor();
}

WaitEnd device_request(bool locator, bool text, const Point& prompt_position, int16_t prompt_color,
                       int16_t erase_color, const char* prompt, InputResponse& response, PointerWatch* watch,
                       bool keys, int64_t deadline, PixelBox* erased) {
  response.text[0] = '\0';
  // A request for neither a point, a text nor a key could never end.
  if (!locator && !text && !keys) {
    response.type = STRING;
    return WaitEnd::answered;
  }
  const DeviceInfo& info = driver_state().info;
  const DevicePoint prompt_px = ndc_to_device(prompt_position);
  std::vector<std::string> lines = lines_of(prompt);
  const int free_width = info.max_x + 1 - prompt_px.x;
  Request q{response,
            prompt_color,
            erase_color,
            prompt_px,
            lines.back(),
            static_cast<size_t>(std::max(0, free_width / std::max<int>(1, info.char_width))),
            "",
            {0, 0},
            {1, info.ndc_height},
            false,
            {}};
  // The last line is the request's own, shown with what is typed after it.
  lines.back().clear();
  device_set_text_color(prompt_color);
  each_prompt_line(lines, prompt_px,
                   [&](const DevicePoint& at, const char* line) { device_text(at, line, q.box_min, q.box_max); });
  draw_echo(q);

  // The mouse service may draw its pointer through the controller while the request waits.
  restore_graphics_controller();
  const bool mouse = driver_state().mouse_present;
  const bool read_keys = text || keys || (locator && !mouse);
  int key_answer = 0;
  if (locator) show_cursor();
  DevicePoint pointer = driver_state().cursor_position;
  int16_t wheel_steps = 0;
  WaitEnd end = WaitEnd::answered;
  while (!q.done) {
    if (locator && mouse) {
      if (read_mouse(pointer)) {
        driver_state().cursor_position = pointer;
        q.done = true;
        response.type = SCREEN_POINT;
      } else if ((wheel_steps = platform().mouse_wheel()) != 0 && response.text[0] == '\0') {
        // A turn while a text is typed is dropped: the answer would lose the text.
        q.done = true;
        response.type = WHEEL;
      }
    }
    if (watch && locator && !q.done) {
      if (!mouse) pointer = driver_state().cursor_position;
      const size_t echo_end = q.shown.size() + (response.text[0] == '\0' ? 1 : 0);
      watch->moved(pointer, prompt_px.x + static_cast<int>(echo_end) * info.char_width);
    }
    if (read_keys && !q.done && platform().key_waiting()) {
      const int key = read_key_code();
      // Once a text is begun, Space and Escape belong to it: a blank, and cancelling it.
      const bool typing = text && response.text[0] != '\0' && (key == KEY_SPACE || key == KEY_ESCAPE);
      if (locator && !mouse && moves_cursor(key) && !typing) {
        cursor_key(key, q);
      } else if (keys && (!text || control_key(key))) {
        q.done = true;
        response.type = KEY;
        key_answer = key;
      } else {
        text_key(key, q);
      }
    }
    if (q.done) break;
    // Keys typed before the time ran out are all read, even by a poll.
    if (deadline != NO_DEADLINE && platform().clock_milliseconds() >= deadline &&
        !(read_keys && platform().key_waiting())) {
      end = WaitEnd::time_up;
      break;
    }
    if (!platform().input_may_come() && !(read_keys && platform().key_waiting())) {
      end = WaitEnd::no_input;
      break;
    }
  }
  if (watch) watch->ended();

  each_prompt_line(lines, prompt_px, [&](const DevicePoint& at, const char* line) { erase_text(q, at, line); });
  erase_text(q, q.line_at, q.shown.c_str());
  if (erased) *erased = q.erased;
  if (end == WaitEnd::answered) {
    if (response.type == KEY) response.key = static_cast<int16_t>(key_answer);
    if (response.type == SCREEN_POINT) response.point = device_to_ndc(driver_state().cursor_position);
    if (response.type == WHEEL) response.wheel = {device_to_ndc(pointer), wheel_steps};
  }
  if (locator) {
    if (mouse) {
      // Wait for the release on a scratch point, so the click position is kept; a button
      // nobody can let go of any more is not waited for.
      DevicePoint scratch{0, 0};
      while (poll_mouse(scratch) && platform().input_may_come()) {
      }
    }
    hide_cursor();
  }
  return end;
}

}  // namespace pictor
