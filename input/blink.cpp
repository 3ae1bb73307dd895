// BLINK ELEMENT: the echo of a pick, for an element a program found with its own search.
#include <vector>

#include "input/pick.hpp"
#include "input/probe.hpp"
#include "qv/pictor.hpp"
#include "render/render.hpp"
#include "store/call.hpp"

namespace pictor {

namespace {

// The stored element the hit names: the first in drawing order of its id and type. The hit's
// copy is not drawn, since its points go with any change to the element since the search.
const Element* stored_element(const Structure& s, const ElementBody& found) {
  std::vector<Element*> same_id;
  s.by_id.find(found.id, same_id);
  const Element* first = nullptr;
  for (const Element* e : same_id)
    if (e->body.type == found.type && e->vis == 1 && e->del == 0 && (!first || e->seq < first->seq)) first = e;
  return first;
}

bool posted_to(const View& view, const Structure* s) {
  for (const PostedEntry* p = view.posted; p; p = p->next)
    if (p->structure == s) return true;
  return false;
}

}  // namespace

bool blink_element(const char* view_name, const ElementHit& hit) {
  const Call call("BLINK ELEMENT");
  if (call.refused()) return false;
  View* view = find_open_view(view_name, "BLINK ELEMENT");
  if (!view) return false;
  const Structure* s = find_structure(hit.structure);
  if (!s) {
    report_error("Structure in BLINK ELEMENT does not exist", hit.structure);
    return false;
  }
  if (!posted_to(*view, s)) {
    report_error("Structure in BLINK ELEMENT is not posted to the view", hit.structure);
    return false;
  }
  const Element* stored = stored_element(*s, hit.element);
  if (!stored) {
    report_error("Element in BLINK ELEMENT does not exist", hit.structure);
    return false;
  }
  // What does not show there does not blink; neither does a structure without highlighting.
  if (!s->highlight || !s->visible || !view->class_visible[class_of_type(stored->body.type)]) return true;
  const ViewInUse in_use(*view);
  select_view_transform();
  blink_once(stored->body);
  repair_blink();
  return true;
}

}  // namespace pictor
