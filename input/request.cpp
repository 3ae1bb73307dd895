// REQUEST INPUT: one answer of an accepted class, built from what the device gathered.
#include <cstring>
#include <string>

#include "driver/device.hpp"
#include "driver/platform.hpp"
#include "store/call.hpp"
#include "input/pick.hpp"
#include "input/readout.hpp"
#include "input/running_snap.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"

namespace pictor {


namespace {

// The first active view of the view list whose viewport holds q; it becomes the current view.
View* view_under(const Point& q) {
  renderer_state().current_view = nullptr;
  for (View* view = store_state().views; view; view = view->next) {
    if (view->active && viewport_holds(*view, q)) {
      renderer_state().current_view = view;
      break;
    }
  }
  return renderer_state().current_view;
}

}  // namespace

// Bits that stand for no value do not make a set non-empty: a class set of only such bits
// would ask the device for nothing and wait for ever.
bool holds_a_value(NameSet set) {
  constexpr NameSet VALUE_BITS = 0x1FFE;  // the bits of the values 0 to 11
  return (set & VALUE_BITS) != 0;
}

double pick_aperture_in(const View& view) {
  constexpr double PICK_APERTURE_NDC = 0.008;
  return static_cast<double>(view.window_width / double{view.viewport_width} * PICK_APERTURE_NDC);
}

bool viewport_holds(const View& view, const Point& q) {
  return view.viewport_min.x <= q.x && q.x <= view.viewport_max.x && view.viewport_min.y <= q.y &&
         q.y <= view.viewport_max.y;
}

Point ndc_to_world(const Point& ndc) { return ndc_to_world(*renderer_state().current_view, ndc); }

Point ndc_to_world(const View& v, const Point& ndc) {
  const double x = v.window_width * ((double{ndc.x} - v.viewport_min.x) / v.viewport_width) + v.window_min.x;
  const double y =
      v.window_width * ((double{ndc.y} - v.viewport_min.y) / v.viewport_height * v.viewport_aspect) + v.window_min.y;
  return {static_cast<double>(x), static_cast<double>(y)};
}

void ring_bell() {
  const Call call;
  if (call.refused()) return;
  device_bell();
}

namespace {

// The first pixel right of the text of the prompt's line above its last, where a running
// snap names its point.
int message_line_end(const char* prompt_text) {
  const char* last = std::strrchr(prompt_text, '\n');
  if (!last) return ndc_to_device(prompt_state().position).x;
  const char* above = last;
  while (above > prompt_text && above[-1] != '\n') --above;
  return ndc_to_device(prompt_state().position).x + static_cast<int>(last - above) * device_info().char_width;
}

bool refuse(const std::string& message) {
  report_error(message.c_str(), "");
  return false;
}

// One answer of the classes asked for, waited for until the deadline; false when none came.
// `operation` names the call in its refusals.
bool answer_request(NameSet classes, NameSet filter, const char* prompt_text, InputResponse& response,
                    int64_t deadline, const std::string& operation) {
  if (!holds_a_value(classes)) return refuse("No class set specified in " + operation);
  const bool picks = name_set_contains(classes, PICK);
  if (picks && !holds_a_value(filter)) return refuse("No response set for a PICK class specified in " + operation);
  const bool locates = name_set_contains(classes, LOCATOR);
  const bool screen_points = name_set_contains(classes, SCREEN_POINT);
  const bool wheel = name_set_contains(classes, WHEEL);
  const bool locator = locates || picks || screen_points || wheel;
  const bool text = name_set_contains(classes, STRING);
  const bool keys = name_set_contains(classes, KEY);
  const PromptState& prompt = prompt_state();

  for (;;) {
    free_pick_list();
    CursorReadout readout;
    CursorReadout* shows_readout = CursorReadout::wanted() ? &readout : nullptr;
    RunningSnap snap(shows_readout, message_line_end(or_empty(prompt_text)));
    PointerWatch* shows_cursor = shows_readout;
    if (locates && RunningSnap::wanted()) shows_cursor = &snap;
    PixelBox erased;
    const WaitEnd end = device_request(locator, text, prompt.position, prompt.prompt_color, prompt.erase_color,
                                       or_empty(prompt_text), response, shows_cursor, keys, deadline, &erased);
    // The prompt may stand over a view: what it covered there shows again.
    repair_pixels(erased);
    if (end == WaitEnd::time_up) return false;
    if (end == WaitEnd::no_input) return refuse("No input source can answer " + operation);
    if (response.type == STRING || response.type == CANCEL || response.type == KEY) return true;
    if (response.type == WHEEL) {
      // A turn over no view, or one that was not asked for, is no answer.
      View* view = wheel ? view_under(response.wheel.point) : nullptr;
      if (!view) continue;
      select_view_transform();
      response.wheel.point = ndc_to_world(response.wheel.point);
      std::memcpy(response.view, view->name, NAME_SIZE);
      return true;
    }
    if (response.type != SCREEN_POINT) return refuse("Invalid response returned from device");

    const Point q = response.point;
    View* view = view_under(q);
    bool hit = false;
    if (view) {
      select_view_transform();
      pick_state().pick_point = ndc_to_world(q);
      pick_state().local_pick_point = pick_state().pick_point;
      if (picks) {
        pick_state().pick_aperture = pick_aperture_in(*view);
        hit = pick_in_view(filter, response);
      }
      std::memcpy(response.view, view->name, NAME_SIZE);
    }
    if (hit) {
      response.type = PICK;
      response.pick.pick_point = pick_state().pick_point;
      return true;
    }
    if (view && locates) {
      response.type = LOCATOR;
      response.point = pick_state().pick_point;
      running_snap_offer(*view, q, response.point);
      return true;
    }
    if (!view && screen_points) {
      response.view[0] = '\0';
      return true;
    }
    device_bell();
  }
}

// A request that gives no answer leaves none behind from an earlier one.
bool no_answer(InputResponse& response) {
  response = {};
  response.type = NO_ANSWER;
  return false;
}

}  // namespace

void request_input(NameSet classes, NameSet filter, const char* prompt_text, InputResponse& response) {
  const Call call("REQUEST INPUT");
  if (call.refused() || !answer_request(classes, filter, prompt_text, response, NO_DEADLINE, "REQUEST INPUT"))
    no_answer(response);
}

bool request_input_for(NameSet classes, NameSet filter, const char* prompt_text, InputResponse& response,
                       int32_t milliseconds) {
  const Call call("REQUEST INPUT FOR");
  if (call.refused()) return no_answer(response);
  if (milliseconds < 0) {
    refuse("The time specified in REQUEST INPUT FOR is out of range");
    return no_answer(response);
  }
  const int64_t deadline = platform().clock_milliseconds() + milliseconds;
  return answer_request(classes, filter, prompt_text, response, deadline, "REQUEST INPUT FOR") || no_answer(response);
}

void set_prompt(const Point& position, int16_t prompt_color, int16_t erase_color) {
  const Call call("SET PROMPT");
  if (call.refused()) return;
  if (!qv::finite(position)) return report_error("The position specified in SET PROMPT is out of range", "");
  PromptState& prompt = prompt_state();
  prompt.position = position;
  prompt.prompt_color = prompt_color;
  prompt.erase_color = erase_color;
}

}  // namespace pictor
