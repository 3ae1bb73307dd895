// PICK AT: the pick a click runs, at a world point of a view the program names, without
// waiting for input.
#include <cstring>

#include "input/pick.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

bool window_holds(const View& view, const Point& p) {
  return view.window_min.x <= p.x && p.x <= view.window_max.x && view.window_min.y <= p.y &&
         p.y <= view.window_max.y;
}

}  // namespace

bool pick_at(const char* view_name, const Point& point, NameSet filter, InputResponse& response, bool blink) {
  const Call call("PICK AT");
  if (call.refused()) return false;
  View* view = find_open_view(view_name, "PICK AT");
  if (!view) return false;
  if (!holds_a_value(filter)) {
    report_error("No response set specified in PICK AT", "");
    return false;
  }
  if (!qv::finite(point)) {
    report_error("The point specified in PICK AT is not finite", "");
    return false;
  }
  free_pick_list();
  // Nothing shows outside the window, so nothing there can be picked.
  if (!window_holds(*view, point)) return false;

  PickState& pick = pick_state();
  RendererState& renderer = renderer_state();
  View* const previous_view = renderer.current_view;
  renderer.current_view = view;
  select_view_transform();
  pick.pick_point = point;
  pick.local_pick_point = point;
  pick.pick_aperture = pick_aperture_in(*view);
  pick.echo = blink;
  const bool hit = pick_in_view(filter, response);
  pick.echo = true;
  renderer.current_view = previous_view;
  if (!hit) return false;
  response.type = PICK;
  std::memcpy(response.view, view->name, NAME_SIZE);
  response.pick.pick_point = point;
  return true;
}

}  // namespace pictor
