// How every command asks: one question with the menus kept alive (the prompt step), and a
// point got through the GET POINT menu (the point step).
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "demo.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

bool pick(const char* prompt, NameSet types) { return prompt_step(set_of(PICK), types, prompt); }

// What a pick request with these types wants, for its refusals.
struct Wanted {
  const char* noun;
  const char* with_article;
};
Wanted wanted(NameSet types) {
  if (types == set_of(LINE)) return {"line", "a line"};
  if (types == set_of(CIRCLE)) return {"circle", "a circle"};
  return {"element", "an element"};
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

// A click in the drawing answers a pick with the nearest element of those types there.
bool picked_nearest(NameSet types) {
  InputResponse& r = demo.response;
  ElementHit hit;
  const Point at = r.point;  // the pick's fields share the point's place
  if (!nearest_element(at, types, hit)) return false;
  r.type = PICK;
  std::memcpy(r.pick.structure, hit.structure, sizeof r.pick.structure);
  r.pick.element_class = hit.element_class;
  r.pick.pick_point = at;
  r.pick.element = hit.element;
  return true;
}

// In a point step a typed point answers whatever its method asks, as a CAD command line
// takes coordinates at any point question: it is the step's point, the method left.
bool point_typed_at_pick() {
  std::string reason;
  demo.point_typed = demo.point_asked && typed_point(demo.response.text, demo.last_point, demo.typed_point, reason);
  return demo.point_typed;
}

// An empty answer where the step takes Enter as its "Return": the step ends as that would.
bool entered_to_end() {
  const InputResponse& r = demo.response;
  if (!demo.point_asked || !demo.enter_ends || r.type != STRING || r.text[0] != '\0') return false;
  demo.return_chosen = true;
  demo.response_pending = true;
  return true;
}

// Makes the remembered GET POINT click choose a method again.
void replay_method() {
  click_in_menu_area(demo.get_point_click);
  check_menu_hit();
}

}  // namespace

EnterEnds::EnterEnds() : outer_(std::exchange(demo.enter_ends, true)) {}
EnterEnds::~EnterEnds() { demo.enter_ends = outer_; }

NameSet set_of(int16_t value) {
  NameSet set = 0;
  name_set_add(set, value);
  return set;
}

bool prompt_step(NameSet classes, NameSet types, const char* prompt) {
  // A pick is the nearest element to a click, found here rather than the first in order.
  NameSet asked = classes & ~set_of(PICK);
  name_set_add(asked, LOCATOR);
  // Keys are read at every question, so that Escape cancels it and keys typed where a click
  // is wanted are refused with a reason rather than left unread.
  name_set_add(asked, STRING);
  name_set_add(asked, WHEEL);
  name_set_add(asked, KEY);
  demo.response_pending = false;
  demo.cancelled = false;
  for (;;) {
    before_request();
    request_input(asked, types, with_notice(prompt).c_str(), demo.response);
    const InputResponse& r = demo.response;
    if (r.type == CANCEL) {
      demo.cancelled = true;
      return false;
    }
    if (r.type == WHEEL) {
      wheel_zoom(r);
      continue;
    }
    if (r.type == KEY) {
      // The editing keys act and the question is asked again.
      if (editing_key()) {
        if (demo.response_pending) return false;
        continue;
      }
      refuse("No command on that key");
      continue;
    }
    if (r.type == STRING) {
      if (name_set_contains(classes, STRING)) return true;
      if (entered_to_end() || point_typed_at_pick()) return false;
      // One character that names a menu item chooses it, as a click on it would.
      if (r.text[0] == '\0' || r.text[1] != '\0' || !key_to_menu_click(static_cast<unsigned char>(r.text[0]))) {
        refuse(std::string("Pick expected: click ") + wanted(types).with_article +
               (demo.point_asked ? ", or type a point" : ""));
        continue;
      }
    }
    if (std::strcmp(r.view, GRAPHIC_VIEW) == 0) {
      if (name_set_contains(classes, PICK) && picked_nearest(types)) return true;
      if (r.type != LOCATOR || name_set_contains(classes, LOCATOR)) return true;
      refuse(name_set_contains(classes, PICK) ? std::string("No ") + wanted(types).noun + " there"
                                              : std::string("Type the answer and press Enter"));
      continue;
    }
    demo.swatch_chosen = -1;
    if (!check_menu_hit()) {
      // A question for a colour takes a swatch as its answer.
      if (demo.swatch_answers && demo.swatch_chosen >= 0) return true;
      continue;
    }
    if (demo.fixed_command >= 0) {
      if (demo.in_view_command) {
        // The button ends the view command that asks and runs in its place.
        demo.next_button = demo.fixed_command;
        return false;
      }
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

// A click, or a point typed in any of its forms.
bool locate(const char* prompt, Point& p, std::string* word) {
  NameSet classes = set_of(LOCATOR);
  name_set_add(classes, STRING);
  const FreeClick free_click;
  for (;;) {
    if (!prompt_step(classes, 0, prompt) || entered_to_end()) return false;
    if (demo.response.type != STRING) {
      p = demo.response.point;
      return true;
    }
    std::string reason;
    if (typed_point(demo.response.text, demo.last_point, p, reason)) return true;
    if (!word) {
      refuse(reason);
      continue;
    }
    *word = demo.response.text;
    word->erase(0, word->find_first_not_of(" \t"));
    word->erase(word->find_last_not_of(" \t") + 1);
    *word = lower(*word);
    return true;
  }
}

bool enter_text(const char* prompt) { return prompt_step(set_of(STRING), 0, prompt); }

bool enter_number(const char* prompt, double& value) {
  for (;;) {
    if (!enter_text(prompt)) return false;
    std::string reason;
    if (typed_number(demo.response.text, value, reason)) return true;
    refuse(reason);
  }
}

bool enter_radius(double& radius) {
  for (;;) {
    if (!enter_number("Enter radius", radius)) return false;
    if (radius > 0) return true;
    refuse("Radius must be more than 0");
  }
}

namespace {

// A lone number is x and y is asked for; a whole point is taken at once.
bool enter_coordinates(Point& out) {
  for (;;) {
    if (!enter_text("Enter X coordinate") || entered_to_end()) return false;
    bool whole = false;
    std::string reason;
    if (typed_x_or_point(demo.response.text, demo.last_point, out, whole, reason))
      return whole || enter_number("Enter Y coordinate", out.y);
    refuse(reason);
  }
}

// The construction found no point: say why; the method asks again.
bool no_point(const char* reason) {
  refuse(reason);
  return false;
}

}  // namespace

bool construct_point(Point& out, const char* prompt) {
  LineData line, other_line;
  CircleData circle, other_circle;
  Point at;
  double number = 0;
  switch (menu_item(demo.selected_item).code) {
    case POINT_OF_ELEMENT: return characteristic_point(out);
    case POINT_AROUND_ARC:
      if (!pick_circle("Pick arc or circle", circle) || !enter_number("Enter angle around arc", number)) return false;
      sextan::point_around_arc(centre_of(circle), circle.radius, number, out);
      return true;
    case POINT_ALONG_LINE:
      if (!pick_line("Pick line near reference point", line, &at) || !enter_number("Enter distance along line", number))
        return false;
      sextan::point_along_line(first_of(line), second_of(line), number, at, out);
      return true;
    case POINT_LINES_MEET:
      if (!pick_line("Pick 1st line", line) || !pick_line("Pick 2nd line", other_line)) return false;
      return sextan::intersect_lines(first_of(line), second_of(line), first_of(other_line), second_of(other_line),
                                     out) ||
             no_point("Lines are parallel");
    case POINT_LINE_MEETS_ARC:
      if (!pick_circle("Pick circle near point of intersection", circle, &at) || !pick_line("Pick line", line))
        return false;
      return sextan::intersect_line_arc(centre_of(circle), circle.radius, first_of(line), second_of(line), at, out) ||
             no_point("Line and circle do not meet");
    case POINT_ARCS_MEET:
      if (!pick_circle("Pick 1st circle near point of intersection", circle, &at) ||
          !pick_circle("Pick 2nd circle", other_circle))
        return false;
      return sextan::intersect_arcs(centre_of(circle), circle.radius, centre_of(other_circle), other_circle.radius, at,
                                    out) ||
             no_point("Circles do not meet");
    case POINT_TYPED: return enter_coordinates(out);
    case POINT_ON_SCREEN:
      if (!locate(prompt, out)) return false;
      if (demo.response.type == LOCATOR && !demo.snap_offered) out = aided_point(out);
      return true;
    default:  // "Return"
      demo.response_pending = true;
      return false;
  }
}

bool point_step(bool last, Point& out, const char* prompt) {
  demo.response_pending = false;
  draw_menu(GET_POINT_MENU);
  bool produced = false;
  for (;;) {
    replay_method();
    demo.point_asked = true;
    produced = construct_point(out, prompt);
    demo.point_asked = false;
    if (demo.point_typed) {
      out = demo.typed_point;
      produced = true;
      demo.point_typed = false;
    }
    if (produced && !qv::finite(out)) produced = no_point("Point out of range");
    if (demo.cancelled) break;
    // A method that found no point has said why; it asks again.
    if (!demo.response_pending) {
      if (produced) break;
      continue;
    }
    if (demo.return_chosen) break;
    // Another method was chosen; its click is now the one replayed.
  }
  if (produced) {
    demo.last_point = out;
    demo.last_point_given = true;
  }
  demo.base_point = produced && !last;
  if (!produced || last) {
    draw_menu(demo.return_menu);
    demo.response_pending = false;
  }
  return produced;
}

}  // namespace qv::demo
