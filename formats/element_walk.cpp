// The walks of structures and elements that the drawing file, SVG and DXF writers share.
#include "formats/element_walk.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "qv/pictor.hpp"
#include "render/walk_path.hpp"
#include "render/render.hpp"

namespace pictor {

// Walks structures through their references and measures what they draw. One walk keeps its own
// stack and lists each reached structure after those it refers to; another visits stored elements
// without following references. The placed walk recurses into visible referenced structures,
// handing down the combined transform, and draws on a budget shared by the whole recursion.
bool structures_reached(Structure* root, const char* operation, std::vector<const Structure*>& order) {
  struct Step {
    Structure* structure;
    const Element* next_ref;
  };
  std::vector<const Structure*> seen{root};
  std::vector<Step> path{{root, root->class_head[CLASS_REFERENCE]}};
  while (!path.empty()) {
    Step& top = path.back();
    if (!top.next_ref) {
      order.push_back(top.structure);
      path.pop_back();
      continue;
    }
    const char* name = top.next_ref->body.ref.ref_name;
    // Advance before the push below, which may reallocate path and leave top dangling.
    top.next_ref = top.next_ref->next;
    Structure* target = find_structure(name);
    if (!target) {
      const std::string message = std::string("Structure referenced in ") + operation + " does not exist";
      report_error(message.c_str(), name);
      return false;
    }
    // Structures are marked on entry, not when finished, so a cycle ends: if A refers to B and B
    // back to A, the order is B, A.
    if (std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
    seen.push_back(target);
    path.push_back({target, target->class_head[CLASS_REFERENCE]});
  }
  return true;
}

void for_each_element(const Structure& structure, const std::function<void(const ElementBody&)>& visit) {
  for (int c = 0; c < 3; ++c)
    for (const Element* e = structure.class_head[c]; e; e = e->next)
      if (!e->del) visit(e->body);
}

bool for_each_placed_element(const Structure& structure, const uint8_t shown[3], const Transform* placement,
                             const std::function<void(const ElementBody&)>& visit) {
  // The same budget as the screen's redraw, for what references place: references that
  // multiply must not write a file without end, while a drawing of its own elements alone is
  // never cut.
  DrawingPass pass;
  PathStep step(&structure);
  if (!step.entered()) return true;
  if (placement && !spend_placement()) return false;
  for (int16_t c = 0; c < 3; ++c) {
    if (!shown[c]) continue;
    for (const Element* e = structure.class_head[c]; e; e = e->next) {
      if (e->del) continue;
      if (c == CLASS_REFERENCE) {
        const Structure* placed = find_structure(e->body.ref.ref_name);
        if (!placed || !placed->visible) continue;
        Transform t = e->body.ref.transform;
        if (placement) compose_transform(t, t, *placement);
        if (!for_each_placed_element(*placed, shown, &t, visit)) return false;
        continue;
      }
      if (placement && !spend_placement()) return false;
      ElementBody copy = e->body;
      if (placement) transform_element(copy, *placement);
      visit(copy);
    }
  }
  return true;
}

double drawing_size(const Box& extents) {
  constexpr double NEW_WINDOW_WIDTH = 100;
  if (extents.empty()) return NEW_WINDOW_WIDTH;
  const double size = std::max(double(extents.max_x) - extents.min_x, double(extents.max_y) - extents.min_y);
  // Extents are widened by a hundred-thousandth of where they lie: a drawing a hundred times
  // smaller than that is taken for a point.
  const double place = std::max({std::fabs(extents.min_x), std::fabs(extents.max_x), std::fabs(extents.min_y),
                                 std::fabs(extents.max_y)});
  // With x from 1000 to 1000.5 and y flat at 0, size 0.5 is below 1.0005, so the result is 100.
  return size > 1e-3 * place && std::isfinite(size) ? size : NEW_WINDOW_WIDTH;
}

}  // namespace pictor
