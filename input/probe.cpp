// The view, the chords and the boxes the searches for elements look at.
#include "input/probe.hpp"

#include <cstring>
#include <utility>

#include "driver/device.hpp"
#include "render/pick_index.hpp"
#include "render/element_transforms.hpp"
#include "render/render.hpp"

namespace pictor {

// Supports element searches in one view: a caller gathers candidates, drops those that are not
// searchable, then measures the rest by their chords or text box. Chords and text boxes depend on
// the renderer's current view, so a ViewInUse must be alive around those calls. Its end puts back
// only the view pointer and does not select that view's transform again.
ViewInUse::ViewInUse(View& view) : previous_(renderer_state().current_view) {
  renderer_state().current_view = &view;
  select_view_transform();
}

ViewInUse::~ViewInUse() { renderer_state().current_view = previous_; }

namespace {

// The chord listener of the probe under way: the renderer's hit test is a plain function.
thread_local const std::function<void(const Point&, const Point&)>* listening = nullptr;

bool hear(const Point& start, const Point& end) {
  (*listening)(start, end);
  return false;  // so that every chord comes
}

}  // namespace

void probe_chords(const ElementBody& body, const std::function<void(const Point&, const Point&)>& chord) {
  RendererState& r = renderer_state();
  ElementBody copy = body;
  // The listener must be in place before drawing starts, since hear() dereferences it for each
  // chord.
  const auto* outer = std::exchange(listening, &chord);
  r.hit_test = hear;
  draw_element(copy, false);
  r.hit_test = nullptr;
  listening = outer;
}

std::array<Point, 4> text_box(const ElementBody& body) {
  using Number = decltype(Point::x);
  const TextData& t = body.text;
  const double n = double(std::strlen(t.text));
  double width = n * t.text_width, height = t.text_height;
  // Mode 0 text has a fixed pixel size, so dividing by the view's scale gives world units: 5
  // characters of 8 pixels at scale 4 are 10 wide. Its angle is ignored.
  if (t.text_mode == 0) {
    const View& v = *renderer_state().current_view;
    width = n * device_info().char_width / double{v.x_scale};
    height = device_info().char_height / double{v.y_scale};
  }
  double c = 1, s = 0;
  if (t.text_mode != 0) cos_sin_degrees(t.angle, c, s);
  auto at = [&](double x, double y) {
    Point p;
    p.x = static_cast<Number>(t.x + x * c - y * s);
    p.y = static_cast<Number>(t.y + x * s + y * c);
    return p;
  };
  return {at(0, 0), at(width, 0), at(width, height), at(0, height)};
}

void search_candidates(Structure& s, const Box& area, double margin, std::vector<const Element*>& out) {
  out.clear();
  using Number = decltype(Box::min_x);
  const Box grown{static_cast<Number>(area.min_x - margin), static_cast<Number>(area.min_y - margin),
                  static_cast<Number>(area.max_x + margin), static_cast<Number>(area.max_y + margin)};
  // Without a usable index every element is returned, class by class and unfiltered by area, so
  // callers must still test each one.
  if (elements_in(s, grown, out)) return;
  for (const Element* head : s.class_head)
    for (const Element* e = head; e; e = e->next) out.push_back(e);
}

bool searchable(const View& view, const Element& e, NameSet filter) {
  return view.class_visible[class_of_type(e.body.type)] && name_set_contains(filter, e.body.type) && e.vis == 1 &&
         e.del == 0;
}

}  // namespace pictor
