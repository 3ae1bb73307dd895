// How every command asks: one question with the menus kept alive (the prompt step), and a
// point got through the GET POINT menu (the point step).
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

bool pick(const char* prompt, NameSet types) { return prompt_step(set_of(PICK), types, prompt); }

bool starts_with_word(const char* text, const char* word) {
  for (; *word; ++text, ++word)
    if (std::tolower(static_cast<unsigned char>(*text)) != *word) return false;
  return true;
}

// Leading blanks, a sign, digits, a point, an exponent; text that is not a number is 0. False
// for a number that a float cannot hold, or one written as infinity or NaN.
bool parse_number(const char* text, float& value) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  if (starts_with_word(text, "inf") || starts_with_word(text, "nan")) return false;
  // from_chars takes a minus of its own: a second sign would make "--5" read as 5.
  if (*text == '+' || *text == '-') {
    value = 0;
    return true;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), number);
  // Too small a number is 0, as in a float; too large is one that no float holds.
  if (error == std::errc::result_out_of_range) number = std::strtod(std::string(text, end).c_str(), nullptr);
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(negative ? -number : number);
  return true;
}

// The end of a line nearest the pick point, or its midpoint; ties go to the first end, then
// to the second.
Point nearest_characteristic(const LineData& line, const Point& at) {
  const Point first = first_of(line), second = second_of(line);
  Point middle;
  sextan::midpoint(first, second, middle);
  const double d1 = sextan::distance_point_to_point(at, first);
  const double d2 = sextan::distance_point_to_point(at, second);
  const double dm = sextan::distance_point_to_point(at, middle);
  if (d1 <= d2 && d1 <= dm) return first;
  if (d2 <= dm) return second;
  return middle;
}

bool characteristic_point(Point& out) {
  ElementBody element;
  Point at;
  if (!pick_any("Pick any element", element, at)) return false;
  switch (element.type) {
    case MARKER: out = {element.marker.x, element.marker.y}; break;
    case LINE: out = nearest_characteristic(element.line, at); break;
    case CIRCLE: out = {element.circle.x, element.circle.y}; break;
    case ARC: break;  // the program draws no arcs; the point stays as it was
    default: out = {0, 0};
  }
  return true;
}

// Makes the remembered GET POINT click choose a method again.
void replay_method() {
  InputResponse& r = demo.response;
  r = {};
  r.type = LOCATOR;
  std::strcpy(r.view, MENU_VIEW);
  r.point = demo.get_point_click;
  check_menu_hit();
}

}  // namespace

NameSet set_of(int16_t value) {
  NameSet set = 0;
  name_set_add(set, value);
  return set;
}

bool prompt_step(NameSet classes, NameSet types, const char* prompt) {
  NameSet asked = classes;
  name_set_add(asked, LOCATOR);
  demo.response_pending = false;
  for (;;) {
    request_input(asked, types, prompt, demo.response);
    const InputResponse& r = demo.response;
    if (r.type == STRING) return true;
    if (std::strcmp(r.view, GRAPHIC_VIEW) == 0) {
      if (r.type == LOCATOR && !name_set_contains(classes, LOCATOR)) continue;
      return true;
    }
    if (!check_menu_hit()) continue;
    if (demo.fixed_command >= 0) {
      view_command();
      if (demo.response_pending) return false;
      continue;
    }
    if (demo.current_menu == GET_POINT_MENU && !demo.return_chosen) demo.get_point_click = r.point;
    demo.response_pending = true;
    return false;
  }
}

bool pick_line(const char* prompt, LineData& line, Point* at) {
  if (!pick(prompt, set_of(LINE))) return false;
  line = demo.response.pick.element.line;
  if (at) *at = demo.response.pick.pick_point;
  return true;
}

bool pick_circle(const char* prompt, CircleData& circle, Point* at) {
  if (!pick(prompt, set_of(CIRCLE))) return false;
  circle = demo.response.pick.element.circle;
  if (at) *at = demo.response.pick.pick_point;
  return true;
}

bool pick_any(const char* prompt, ElementBody& element, Point& at) {
  NameSet every = 0;
  name_set_fill(every);
  if (!pick(prompt, every)) return false;
  element = demo.response.pick.element;
  at = demo.response.pick.pick_point;
  return true;
}

bool locate(const char* prompt, Point& p) {
  if (!prompt_step(set_of(LOCATOR), 0, prompt)) return false;
  p = demo.response.point;
  return true;
}

bool enter_text(const char* prompt) { return prompt_step(set_of(STRING), 0, prompt); }

// A number that is not finite would carry into the geometry and the store: ask again.
bool enter_number(const char* prompt, float& value) {
  for (;;) {
    if (!enter_text(prompt)) return false;
    if (parse_number(demo.response.text, value)) return true;
    ring_bell();
  }
}

bool construct_point(Point& out) {
  LineData line, other_line;
  CircleData circle, other_circle;
  Point at;
  float number = 0;
  switch (menu_item(demo.selected_item).code) {
    case 201:
      return characteristic_point(out);
    case 202:
      if (!pick_circle("Pick arc or circle", circle) || !enter_number("Enter angle around arc", number)) return false;
      sextan::point_around_arc(centre_of(circle), circle.radius, number, out);
      return true;
    case 203:
      if (!pick_line("Pick line near reference point", line, &at) ||
          !enter_number("Enter distance along line", number))
        return false;
      sextan::point_along_line(first_of(line), second_of(line), number, at, out);
      return true;
    case 204:
      if (!pick_line("Pick 1st line", line) || !pick_line("Pick 2nd line", other_line)) return false;
      return sextan::intersect_lines(first_of(line), second_of(line), first_of(other_line), second_of(other_line),
                                     out);
    case 205:
      if (!pick_circle("Pick circle near point of intersection", circle, &at) || !pick_line("Pick line", line))
        return false;
      return sextan::intersect_line_arc(centre_of(circle), circle.radius, first_of(line), second_of(line), at, out);
    case 206:
      if (!pick_circle("Pick 1st circle near point of intersection", circle, &at) ||
          !pick_circle("Pick 2nd circle", other_circle))
        return false;
      return sextan::intersect_arcs(centre_of(circle), circle.radius, centre_of(other_circle), other_circle.radius,
                                    at, out);
    case 207:
      if (!enter_number("Enter X coordinate", out.x)) return false;
      return enter_number("Enter Y coordinate", out.y);
    case 208:
      return locate("Locate point", out);
    default:  // "Return"
      demo.response_pending = true;
      return false;
  }
}

bool point_step(bool last, Point& out) {
  demo.response_pending = false;
  draw_menu(GET_POINT_MENU);
  bool produced = false;
  for (;;) {
    replay_method();
    produced = construct_point(out) && qv::finite(out);
    if (!demo.response_pending) {
      if (produced) break;
      ring_bell();  // the method found no point, or none a float holds: ask again with it
      continue;
    }
    if (demo.return_chosen) break;
    // Another method was chosen; its click is now the one replayed.
  }
  if (!produced || last) {
    draw_menu(demo.return_menu);
    demo.response_pending = false;
  }
  return produced;
}

}  // namespace qv::demo
