// The edit batch: store changes made one by one and told as they are made, the screen brought
// up to date once for all of them.
#include "kernel/edit_batch.hpp"

#include <algorithm>

#include "render/pick_index.hpp"
#include "kernel/instance.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

// Keeps the list links, id index, pick index, reference counts and extents in step at each change,
// and leaves the screen to the destructor. Elements taken out wait in retired_, and also in shown_
// if they were there before the batch; new ones are noted in fresh_, and leave it if the same
// batch takes them out again. The destructor erases the old, frees them, repairs the damage and
// then draws the new. It draws by class and then by seq, the order this comparison defines.
bool drawing_order(const Element* a, const Element* b) {
  const int16_t ca = class_of_type(a->body.type);
  const int16_t cb = class_of_type(b->body.type);
  return ca != cb ? ca < cb : a->seq < b->seq;
}

}  // namespace

void EditBatch::link(Element* e, int16_t c, Element* before, uint32_t order) {
  // A plain append is left whole to append_element. An explicit order takes the path below even at
  // the end of the list, since it must be kept as given.
  if (!before && order == 0) return append_element(&s_, e, c);
  e->seq = order;
  // An order of 12 raises a last_seq of 9 to 12, while an order of 4 leaves it at 9, so last_seq
  // does not fall when an old element is put back.
  s_.last_seq = std::max(s_.last_seq, order);
  e->next = before;
  e->prev = before ? before->prev : s_.class_tail[c];
  (e->prev ? e->prev->next : s_.class_head[c]) = e;
  (before ? before->prev : s_.class_tail[c]) = e;
  s_.by_id.add(e);
  count_reference(e->body, 1);
  index_element_added(s_, e);
  extents_changed(&s_);
}

void EditBatch::unlink(Element* e) {
  const int16_t c = class_of_type(e->body.type);
  index_element_removed(s_, e);
  (e->prev ? e->prev->next : s_.class_head[c]) = e->next;
  (e->next ? e->next->prev : s_.class_tail[c]) = e->prev;
  s_.by_id.remove(e);
  count_reference(e->body, -1);
  extents_changed(&s_);
  if (e->body.type == REF) references_changed_ = true;
}

// An element that was on the screen stays whole until the batch has erased it.
void EditBatch::retire(Element* e) {
  // erase gives 0 for an element this batch did not store; only such an element has to be erased
  // from the screen.
  if (fresh_.erase(e) == 0) shown_.push_back(e);
  retired_.push_back(e);
}

void EditBatch::remove(Element* e) {
  if (current().store.change_handler) {
    const ElementBody body = e->body;
    tell_change(s_, ELEMENT_REMOVED, *e, &body, nullptr);
  }
  unlink(e);
  retire(e);
}

bool EditBatch::insert(const ElementBody& body, Element* before, uint32_t order) {
  if (!s_.stored) {
    drawn_only_.push_back(body);
    // The caller's point array may be gone when the destructor draws, so the points are copied. A
    // deque does not move its entries when it grows at the end, so the pointer set here stays
    // valid.
    if (Point** points = owned_points(drawn_only_.back())) {
      drawn_only_points_.emplace_back(*points, *points + point_count(body));
      *points = drawn_only_points_.back().data();
    }
    return true;
  }
  ElementBody copy = body;
  // Both allocations come before any link is changed, so a failure leaves the list as it was.
  if (owned_points(copy) && !copy_point_array(copy, point_count(body), *owned_points(copy))) return false;
  Element* e = allocate_element(copy);
  if (!e) {
    // Without an element to take them over, the copied points still belong to this function.
    release_points(copy);
    return false;
  }
  link(e, class_of_type(body.type), before, order);
  if (body.type == REF) references_changed_ = true;
  fresh_.insert(e);
  fresh_order_.push_back(e);
  // An element appended at the end is told by append_element, as every stored element is.
  if ((before || order) && current().store.change_handler) {
    const ElementBody added = e->body;
    tell_change(s_, ELEMENT_ADDED, *e, nullptr, &added);
  }
  return true;
}

bool EditBatch::replace(Element* e, const ElementBody& body) {
  ElementBody copy = body;
  if (owned_points(copy) && !copy_point_array(copy, point_count(body), *owned_points(copy))) return false;
  Element* n = allocate_element(copy);
  if (!n) {
    release_points(copy);
    return false;
  }
  // Neighbour and number are read before the unlinking, so the new element gets the same place:
  // one with seq 5 between 4 and 6 is followed by a new one with seq 5.
  Element* before = e->next;
  const uint32_t order = e->seq;
  unlink(e);
  link(n, class_of_type(body.type), before, order);
  if (body.type == REF) references_changed_ = true;
  fresh_.insert(n);
  fresh_order_.push_back(n);
  if (current().store.change_handler) {
    // The old element is out of the list but not freed before the destructor runs, so its body can
    // still be read.
    const ElementBody old = e->body;
    const ElementBody now = n->body;
    tell_change(s_, ELEMENT_REPLACED, *n, &old, &now);
  }
  retire(e);
  return true;
}

EditBatch::~EditBatch() {
  Bodies erased;
  for (const Element* e : shown_) erased.add(*e);
  // Cleared rather than drawn over: the repair draws all that is left there either way.
  const ErasedBoxes boxes = clear_elements_in_views(&s_, erased.pointers());
  // Freed only after the erasing, which works from what these elements held.
  for (Element* e : retired_) free_element(e);
  Store& store = current().store;
  // The open structure's placements may lead through the references that changed.
  if (references_changed_ && store.current_structure) {
    // Done before the repair and the drawing, so that both find the new placements.
    clear_instance_transforms(nullptr);
    collect_instance_transforms(nullptr, store.current_structure->name);
  }
  std::vector<Element*> fresh;
  fresh.reserve(fresh_.size());
  // fresh_order_ may still name elements freed above. They left fresh_ when they were retired, and
  // the lookup compares addresses only, so none of them is read.
  for (Element* e : fresh_order_)
    if (fresh_.count(e)) fresh.push_back(e);
  if (!std::is_sorted(fresh.begin(), fresh.end(), drawing_order)) std::sort(fresh.begin(), fresh.end(), drawing_order);
  // The new elements are drawn once, over what the repair draws again.
  for (Element* e : fresh) e->del = 1;
  repair_erased(boxes);
  for (Element* e : fresh) e->del = 0;
  Bodies drawn;
  for (const Element* e : fresh) drawn.add(*e);
  std::vector<const ElementBody*> bodies = drawn.pointers();
  for (const ElementBody& b : drawn_only_) bodies.push_back(&b);
  draw_elements_in_views(&s_, bodies, true);
}

Element* element_at(Structure& s, int16_t element_class, int32_t id, uint32_t order) {
  std::vector<Element*> found;
  // Several elements may hold one id, so the order number and the class decide which is meant.
  s.by_id.find(id, found);
  for (Element* e : found)
    if (e->seq == order && class_of_type(e->body.type) == element_class) return e;
  return nullptr;
}

std::vector<Element*> elements_with_ids(Structure& s, int32_t count, const int32_t* ids) {
  std::vector<int32_t> wanted(ids, ids + std::max(count, 0));
  std::sort(wanted.begin(), wanted.end());
  // Without this an id given twice would list its elements twice, and a caller would remove or
  // replace them again. Ids 5, 3, 5 become 3, 5.
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<Element*> found;
  for (int32_t id : wanted) s.by_id.find(id, found);
  std::sort(found.begin(), found.end(), drawing_order);
  return found;
}

}  // namespace pictor
