// Element editing: deleting elements by id and re-aiming or re-placing Ref elements, each
// erased and redrawn where it shows.
#include <cmath>
#include <vector>

#include "render/pick_index.hpp"
#include "qv/pictor.hpp"
#include "store/call.hpp"
#include "kernel/store.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

// Deletes elements by id range and rewrites Ref elements in place, with the screen updated per
// structure or per reference instead of through an EditBatch. Where a Selection is used, an empty
// structure name means every structure; this id value matches a reference whatever its id. A
// rewritten reference is erased, taken out of the pick index and reference counts, changed,
// entered again, told and redrawn. If the reference name given is the open structure's, its
// instance transforms are dropped before the first change and collected after the last.
constexpr int32_t ANY_ID = -1;

// A structure selector: one structure, or every structure when the name is "".
class Selection {
 public:
  // Reports `missing` and selects nothing when a named structure does not exist.
  Selection(const char* name, const char* missing)
      : every_(*or_empty(name) == '\0'), only_(every_ ? nullptr : find_structure(name)) {
    // Reported once here, so callers need only test empty(), or let for_each do nothing.
    if (!every_ && !only_) report_error(missing, name);
  }
  // Tells whether a named structure was missing. A selection of every structure is not empty even
  // when the store holds none.
  bool empty() const { return !every_ && !only_; }
  template <class Each>
  void for_each(Each each) const {
    if (!every_) {
      if (only_) each(*only_);
      return;
    }
    for (Structure* s = current().store.structures; s; s = s->next) each(*s);
  }

 private:
  // Must stay declared before only_: members are initialized in declaration order, and only_ is
  // worked out from every_.
  bool every_;
  Structure* only_;
};

bool selects(const Element& ref, const char* ref_name, int32_t id) {
  // The name must match in either case; the id only narrows the choice among references with that
  // name.
  return same_name(ref.body.ref.ref_name, ref_name) && (id == ANY_ID || ref.body.id == id);
}

// Erases a Ref element, lets the change rewrite it, draws it again, and repairs what the erase cut.
template <class Change>
void redraw_changed_ref(Structure& s, Element& ref, Change change) {
  // Copied before the change, since both the erasing and the change handler need the old state.
  const ElementBody before = ref.body;
  const ErasedBoxes erased = erase_elements_in_views(&s, {&before});
  // Index and count are taken back with the old body and entered again with the new one, because
  // the change may alter the name that is counted or the place that is indexed. The id index is
  // not touched, so a change must leave the id alone.
  index_element_removed(s, &ref);
  count_reference(ref.body, -1);
  change(ref.body);
  count_reference(ref.body, 1);
  index_element_added(s, &ref);
  extents_changed(&s);
  if (current().store.change_handler) {
    const ElementBody after = ref.body;
    tell_change(s, ELEMENT_REPLACED, ref, &before, &after);
  }
  draw_element_in_views(&s, CLASS_REFERENCE, ref.body, true);
  repair_erased(erased);
}

// A new placement that is not finite everywhere is refused, as DRAW REFERENCE refuses one:
// the element keeps its old placement. False when it was refused.
template <class Placement>
bool replace_placement(Structure& s, Element& ref, Placement placement) {
  ElementBody changed = ref.body;
  placement(changed);
  if (!element_finite(changed)) return false;
  // The trial copy has passed the check, so only its transform is carried over into the stored
  // body.
  redraw_changed_ref(s, ref, [&](StoredBody& body) { body.ref.transform = changed.ref.transform; });
  return true;
}

// The instance transforms hold the placements of the open structure: when the references
// to it are about to change, they are dropped, to be collected again afterwards.
bool drop_instances_of(const Structure* target) {
  // True means that the transforms were dropped and must be collected again, and also that a
  // structure is open.
  if (!target || target != current().store.current_structure) return false;
  clear_instance_transforms(nullptr);
  return true;
}

// Needs an open structure, so it is called only after drop_instances_of has returned true.
void collect_open_structure_instances() { collect_instance_transforms(nullptr, current().store.current_structure->name); }

// A reference may name a structure that does not exist; its base point is then the origin, and its
// placement can still be changed.
Point base_point(const Structure* target) { return target ? target->origin : Point{0, 0}; }

// Unlike EditBatch::unlink, this leaves the id index and the reference count to the caller.
void unlink_element(Structure& s, int c, Element& e) {
  if (current().store.change_handler) {
    const ElementBody body = e.body;
    tell_change(s, ELEMENT_REMOVED, e, &body, nullptr);
  }
  (e.prev ? e.prev->next : s.class_head[c]) = e.next;
  (e.next ? e.next->prev : s.class_tail[c]) = e.prev;
  index_element_removed(s, &e);
  extents_changed(&s);
}

// Moves, turns and scales a placement from where it is now.
void move_placement(ElementBody& ref, const Point& base, const Point& offset, double angle_change, double scale_factor) {
  const Transform& m = ref.ref.transform;
  double k = 0;
  double a = 0;
  decompose_transform(m, k, a);
  normalize_angle(a);
  const auto [c, n] = cos_sin(a);
  // This is where the base point stands now, plus the offset. With angle 0, k 3, base (2, 1), m20
  // 10 and m21 0 it stands at (16, 3), and an offset of (1, 1) gives (17, 4).
  const Point moved{m.m20 + k * (base.x * c + base.y * n) + offset.x, m.m21 + k * (base.y * c - base.x * n) + offset.y};
  // The angle is added and the scale multiplied, so a scale of 3 changed by a factor of 2 becomes
  // 6.
  set_reference_transform(ref, base, moved, a + angle_change, k * scale_factor);
}

}  // namespace

void delete_element(const char* structure, int32_t id) {
  const Call call("DELETE ELEMENT");
  if (call.refused()) return;
  // A range of one id, so every element holding that id goes, not just the first.
  delete_element_range(structure, id, id);
}

void delete_element_range(const char* structure, int32_t first_id, int32_t last_id) {
  const Call call("DELETE ELEMENT RANGE");
  if (call.refused()) return;
  const Selection selection(structure, "Structure in DELETE ELEMENT or RANGE does not exist");
  // A reversed range deletes nothing and reports nothing, though a missing structure has been
  // reported by now.
  if (first_id > last_id) return;
  selection.for_each([&](Structure& s) {
    std::vector<Element*> taken;
    // Nothing below takes these elements out of by_id, so that rests with take; an entry left
    // there would point to freed memory.
    s.by_id.take(first_id, last_id, taken);
    if (taken.empty()) return;
    Bodies erased;
    for (Element* e : taken) {
      unlink_element(s, class_of_type(e->body.type), *e);
      erased.add(*e);
    }
    // The whole set is unlinked by now and erased together. The elements are freed after that, and
    // the repair comes last, when the lists no longer hold them.
    const ErasedBoxes boxes = erase_elements_in_views(&s, erased.pointers());
    for (Element* e : taken) {
      count_reference(e->body, -1);
      free_element(e);
    }
    repair_erased(boxes);
  });
}

void change_reference_name(const char* structure, int32_t id, const char* old_name, const char* new_name) {
  const Call call("CHANGE REFERENCE NAME");
  if (call.refused()) return;
  const Selection selection(structure, "Structure in CHANGE REFERENCE NAME does not exist");
  if (selection.empty()) return;
  const bool rebuild = drop_instances_of(find_structure(old_name));
  selection.for_each([&](Structure& s) {
    // The reference is rewritten in place and stays linked, so the walk can go on through e->next.
    for (Element* e = s.class_head[CLASS_REFERENCE]; e; e = e->next) {
      if (!selects(*e, old_name, id)) continue;
      redraw_changed_ref(s, *e, [&](StoredBody& ref) { ref.set_ref_name(new_name); });
    }
  });
  if (rebuild) collect_open_structure_instances();
}

void change_reference_abs(const char* structure, const char* ref_name, int32_t id, const Point& position, double angle,
                          double scale) {
  const Call call("CHANGE REFERENCE ABS");
  if (call.refused()) return;
  // Looked up directly and not through a Selection, so an empty name is not taken as every
  // structure.
  Structure* s = find_structure(structure);
  if (!s) return report_error("Structure in CHANGE REFERENCE ABS not exist", structure);
  const Structure* target = find_structure(ref_name);
  const Point base = base_point(target);
  const bool rebuild = drop_instances_of(target);
  bool refused = false;
  for (Element* e = s->class_head[CLASS_REFERENCE]; e; e = e->next) {
    if (!selects(*e, ref_name, id)) continue;
    // The call stands on the right of |=, so it runs for each selected reference even after a
    // refusal. The others still move, and one message follows the loop.
    refused |= !replace_placement(*s, *e, [&](ElementBody& ref) { set_reference_transform(ref, base, position, angle, scale); });
  }
  if (rebuild) collect_open_structure_instances();
  if (refused) report_error("Invalid number specified in CHANGE REFERENCE ABS", "");
}

void change_reference_rel(const char* structure, const char* ref_name, int32_t id, const Point& offset,
                          double angle_change, double scale_factor) {
  const Call call("CHANGE REFERENCE REL");
  if (call.refused()) return;
  const Selection selection(structure, "Structure in CHANGE REFERENCE REL not exist");
  if (selection.empty()) return;
  const Structure* target = find_structure(ref_name);
  const Point base = base_point(target);
  // An empty name takes all references of the selected structures, and the id is then not
  // compared.
  const bool every_ref = *or_empty(ref_name) == '\0';
  const bool rebuild = drop_instances_of(target);
  bool refused = false;
  selection.for_each([&](Structure& s) {
    for (Element* e = s.class_head[CLASS_REFERENCE]; e; e = e->next) {
      if (!every_ref && !selects(*e, ref_name, id)) continue;
      refused |= !replace_placement(
          s, *e, [&](ElementBody& ref) { move_placement(ref, base, offset, angle_change, scale_factor); });
    }
  });
  if (rebuild) collect_open_structure_instances();
  if (refused) report_error("Invalid number specified in CHANGE REFERENCE REL", "");
}

}  // namespace pictor
