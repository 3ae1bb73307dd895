// Instance transforms: every placement under which the open structure is seen through the
// Ref elements of the structures posted to a view.
#include <new>
#include <unordered_set>

#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/walk_path.hpp"
#include "render/budget.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

// Keeps, for each view, a list of the transforms under which a target structure is placed by what
// is posted there, and draws or erases such placements directly. Collecting adds in front of what
// a list holds and clears nothing, so a caller wanting a fresh list clears it first.
static void clear_instances(View* v) {
  for (InstanceEntry* i = v->instances; i;) {
    InstanceEntry* next = i->next;
    delete i;
    i = next;
  }
  v->instances = nullptr;
}

void clear_instance_transforms(View* view) {
  if (view) return clear_instances(view);
  for (View* v = current().store.views; v; v = v->next) clear_instances(v);
}

static void collect_in_view(View* v, const char* target) {
  for (PostedEntry* p = v->posted; p; p = p->next)
    walk_placements(p->structure->name, target, IDENTITY_TRANSFORM, [v](const ElementBody&, const Transform& placement) {
      InstanceEntry* entry = new (std::nothrow) InstanceEntry{v->instances, placement};
      // A failed allocation is logged and answered with false; the entries linked before it stay
      // in the view's list.
      if (!entry) {
        report_error("Unable to allocate transform list", "");
        return false;
      }
      v->instances = entry;
      return true;
    });
}

void collect_instance_transforms(View* view, const char* target) {
  if (view) return collect_in_view(view, target);
  for (View* v = current().store.views; v; v = v->next) collect_in_view(v, target);
}

void redraw_instances(const char* structure, const char* target, const Transform& accumulated, bool draw) {
  walk_placements(structure, target, accumulated, [draw](const ElementBody& ref, const Transform& placement) {
    // The element is copied so that the stored one keeps its own transform while the copy is drawn
    // under the accumulated placement.
    ElementBody placed = ref;
    placed.ref.transform = placement;
    draw_element(placed, draw);
    return true;
  });
}

}  // namespace pictor
