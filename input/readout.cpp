// The cursor readout: while a request for a point waits, the world coordinates of the cursor
// over one view, at the right end of a line in the prompt's colours.
#include "input/readout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "input/pick.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

// As many decimals as tell one pixel of the view from the next.
int decimals_for(const View& view) {
  const double pixel = view.window_width / (double{view.viewport_width} * (device_info().max_x + 1));
  if (!(pixel > 0)) return 0;
  return std::clamp(static_cast<int>(std::ceil(-std::log10(pixel))), 0, 6);
}

std::string readout_text(const View& view, const Point& world) {
  const int decimals = decimals_for(view);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f, %.*f", decimals, double{world.x}, decimals, double{world.y});
  return text;
}

}  // namespace

bool CursorReadout::wanted() { return prompt_state().readout_view[0] != '\0'; }

void CursorReadout::draw(int16_t color) const {
  if (shown_.empty()) return;
  device_set_text_color(color);
  device_text(at_, shown_.c_str(), {0, 0}, {1, device_info().ndc_height});
}

void CursorReadout::erase() {
  draw(prompt_state().erase_color);
  // The readout may stand over a view: what it covered there shows again.
  repair_pixels(text_box(at_, shown_.c_str()));
  shown_.clear();
}

void CursorReadout::show(const DevicePoint& cursor, const Point* offered, int free_from_x) {
  const PromptState& prompt = prompt_state();
  const View* view = find_view(prompt.readout_view);
  const Point ndc = device_to_ndc(cursor);
  std::string text;
  DevicePoint at = ndc_to_device(prompt.readout_end);
  if (view && view->active && viewport_holds(*view, ndc)) {
    text = readout_text(*view, offered ? *offered : ndc_to_world(*view, ndc));
    at.x = static_cast<int16_t>(at.x - static_cast<int>(text.size()) * device_info().char_width);
    // Never over the prompt and what is typed.
    if (at.x < free_from_x + device_info().char_width) text.clear();
  }
  if (text == shown_ && (text.empty() || (at.x == at_.x && at.y == at_.y))) return;
  erase();
  shown_ = text;
  at_ = at;
  draw(prompt.prompt_color);
}

void CursorReadout::ended() { erase(); }

void set_cursor_readout(const char* view, const Point& end) {
  const Call call;
  if (call.refused()) return;
  if (!qv::finite(end)) return report_error("The position specified in SET CURSOR READOUT is out of range", "");
  PromptState& prompt = prompt_state();
  copy_name(prompt.readout_view, view ? view : "", NAME_SIZE);
  prompt.readout_end = end;
}

}  // namespace pictor
