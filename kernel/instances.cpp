// Instance transforms: every placement under which the open structure is seen through the
// Ref elements of the structures posted to a view.
#include <new>
#include <unordered_set>

#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "kernel/walk_path.hpp"
#include "render/budget.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

// One walk of placements. Structures below which the target was not reached are remembered,
// so that a drawing whose references share parts is walked once a part, not once a path.
class PlacementWalk {
 public:
  using Found = std::function<bool(const ElementBody& ref, const Transform& placement)>;
  PlacementWalk(const char* target, const Found& found)
      : target_(target), target_structure_(find_structure(target)), found_(found) {}

  // Whether the target was reached below the structure, or the walk was cut there.
  bool walk(const Structure* s, const Transform& accumulated) {
    if (barren_.count(s)) return false;
    PathStep step(s);
    if (!step.entered()) return true;
    bool reached = false;
    for (const Element* e = s->class_head[CLASS_REFERENCE]; e; e = e->next) {
      if (!spend_placement()) return true;
      Transform placement;
      compose_transform(placement, e->body.ref.transform, accumulated);
      if (same_name(e->body.ref.ref_name, target_)) {
        reached = true;
        if (!PathStep::can_enter(target_structure_)) continue;
        if (!found_(e->body, placement)) return true;
      } else if (const Structure* next = find_structure(e->body.ref.ref_name)) {
        if (walk(next, placement)) reached = true;
      }
    }
    if (!reached) barren_.insert(s);
    return reached;
  }

 private:
  const char* target_;
  const Structure* target_structure_;
  const Found& found_;
  std::unordered_set<const Structure*> barren_;
};

}  // namespace

void walk_placements(const char* structure, const char* target, const Transform& accumulated,
                     const std::function<bool(const ElementBody& ref, const Transform& placement)>& found) {
  const Structure* s = find_structure(structure);
  if (!s || !named_by_a_reference(target)) return;
  DrawingPass pass;
  PlacementWalk(target, found).walk(s, accumulated);
}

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
    ElementBody placed = ref;
    placed.ref.transform = placement;
    draw_element(placed, draw);
    return true;
  });
}

}  // namespace pictor
