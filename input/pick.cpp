// Pick detection: the first element under the aperture, in the order the view draws them.
#include <cstring>
#include <vector>

#include "driver/host.hpp"
#include "store/call.hpp"
#include "input/pick.hpp"
#include "render/pick_index.hpp"
#include "qv/pictor.hpp"
#include "render/walk_path.hpp"
#include "render/bounds.hpp"
#include "render/budget.hpp"
#include "render/render.hpp"
#include "store/element_kind.hpp"

namespace pictor {

thread_local constinit PickState* bound_pick = nullptr;
thread_local constinit PromptState* bound_prompt = nullptr;

// Points the answer's element at the pick state's copy of its points.
static void keep_answer_points(ElementBody& element) {
  Point** points = owned_points(element);
  if (!points) return;
  pick_state().answer_points.assign(*points, *points + point_count(element));
  *points = pick_state().answer_points.data();
}

namespace {

bool first_hit(NameSet filter, InputResponse& response) {
  DrawingPass pass;
  const View& view = *renderer_state().current_view;
  const PickState& pick = pick_state();
  std::vector<const Element*> candidates;
  for (const PostedEntry* posted = view.posted; posted; posted = posted->next) {
    Structure& s = *posted->structure;
    if (!s.pickable || !s.visible) continue;
    PathStep step(&s);  // a reference back to s is not entered
    const bool blink = s.highlight && pick.echo;
    auto hit = [&](const Element* e, int16_t element_class) {
      if (!view.class_visible[element_class]) return false;
      if (!name_set_contains(filter, e->body.type) || e->vis != 1 || e->del != 0) return false;
      const ElementBody body = e->body;
      // A Ref is tested against its aperture in the placed structure's own units.
      if (body.type != REF && !extent_near_point(element_extent(body), pick.pick_point, pick.pick_aperture))
        return false;
      if (!pick_element(body, blink)) return false;
      // Text blinks its own letter inside hit_text; a Ref blinks what it placed.
      if (blink && body.type != TEXT && body.type != REF) blink_once(body);
      std::memcpy(response.pick.structure, s.name, NAME_SIZE);
      response.pick.element_class = element_class;
      response.pick.element = body;
      keep_answer_points(response.pick.element);
      append_pick_record(&s, element_class, body);
      return true;
    };
    int16_t walked_from = CLASS_GEOMETRY;  // the classes left to walk
    if (pick_candidates(s, pick.pick_point, pick.pick_aperture, candidates)) {
      for (const Element* e : candidates)
        if (hit(e, class_of_type(e->body.type))) return true;
      walked_from = 3;
    }
    for (int16_t element_class = walked_from; element_class < 3; ++element_class)
      for (const Element* e = s.class_head[element_class]; e; e = e->next)
        if (hit(e, element_class)) return true;
  }
  return false;
}

}  // namespace

bool pick_in_view(NameSet filter, InputResponse& response) {
  const bool hit = first_hit(filter, response);
  // The blink's erase is repaired once no structure is on the pick's path any more.
  repair_blink();
  return hit;
}

void repair_blink() {
  RendererState& r = renderer_state();
  if (View* blinked = r.blink_view) {
    const Box box = r.blinked;
    r.blink_view = nullptr;
    r.blinked = Box{};
    repair_view(blinked, box);
  }
}

bool pick_element(const ElementBody& body, bool blink) {
  const ElementKind* kind = element_kind(body.type);
  return kind && kind->hit(body, blink);
}

bool hit_outline(const ElementBody& body) {
  ElementBody copy = body;
  renderer_state().hit_test = hit_segment;
  const bool hit = draw_element(copy, false);
  renderer_state().hit_test = nullptr;
  return hit;
}

bool hit_placed(const ElementBody& ref, bool blink) {
  pick_state().found = 0;
  Transform placement = ref.ref.transform;
  const bool hit = pick_reference(ref.ref.ref_name, placement, blink);
  pick_state().local_pick_point = pick_state().pick_point;
  return hit;
}

bool pick_reference(const char* name, Transform& accumulated, bool blink) {
  const Structure* s = find_structure(name);
  if (!s || !s->pickable || !s->visible) return false;
  PathStep step(s);
  if (!step.entered() || !spend_placement()) return false;
  Transform inverse;
  if (!invert_transform(inverse, accumulated)) return false;
  PickState& pick = pick_state();
  pick.local_pick_point = pick.pick_point;
  transform_point(pick.local_pick_point, inverse);
  // The aperture is not scaled by the placement: the test is made in the structure's own units.
  if (!extent_near_point(structure_extent(s), pick.local_pick_point, pick.pick_aperture)) return false;

  const View& view = *renderer_state().current_view;
  for (int16_t element_class = 0; element_class < 3; ++element_class) {
    if (!view.class_visible[element_class]) continue;
    for (const Element* e = s->class_head[element_class]; e; e = e->next) {
      if (element_class == CLASS_REFERENCE) {
        // The inner walk carries the pick position into its own coordinates; classes 0 and 1
        // of this structure are done, so nothing here needs it back.
        const Transform outer = accumulated;
        compose_transform(accumulated, e->body.ref.transform, accumulated);
        pick_reference(e->body.ref.ref_name, accumulated, blink);
        accumulated = outer;
      } else {
        pick_state().element_copy = e->body;
        if (pick_element(pick_state().element_copy, false)) {
          // Only the blink needs the element where it shows on the screen.
          if (blink) {
            transform_element(pick_state().element_copy, accumulated);
            blink_once(pick_state().element_copy);
          }
          pick_state().found = 1;
        }
      }
      if (pick_state().found) {
        append_pick_record(s, element_class, e->body);
        return true;
      }
    }
  }
  return false;
}

void blink_once(const ElementBody& body) {
  ElementBody copy = body;
  RendererState& r = renderer_state();
  r.collecting_erased = true;
  r.erased = Box{};
  draw_element(copy, false);
  r.collecting_erased = false;
  if (!r.erased.empty()) {
    r.blink_view = r.current_view;
    r.blinked.take(r.erased);
  }
  const double echo = pick_state().echo_seconds;
  if (echo == 1) {
    wait_seconds(1);
  } else if (echo > 0) {
    device_wait_milliseconds(static_cast<int64_t>(echo * 1000));
  }
  draw_element(copy, true);
}

void set_pick_echo_time(double seconds) {
  const Call call;
  if (call.refused()) return;
  if (!(seconds >= 0 && seconds <= 60))
    return report_error("The time specified in SET PICK ECHO TIME is out of range", "");
  pick_state().echo_seconds = seconds;
}

}  // namespace pictor
