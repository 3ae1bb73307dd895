// Placements: every Ref element through which a structure is reached from another, and the
// transform it places the structure with there.
#include <unordered_set>

#include "render/budget.hpp"
#include "render/render.hpp"
#include "render/walk_path.hpp"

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

}  // namespace pictor
