// The change journal: every change of a stored element told to the program as it is made, and
// changes played back, undone or redone, each element at its place with its id.
#include <memory>
#include <optional>

#include "store/call.hpp"
#include "kernel/edit_batch.hpp"
#include "kernel/instance.hpp"

namespace pictor {

void set_change_handler(ChangeHandler handler, void* context) {
  const Call call;
  if (call.refused()) return;
  current().store.change_handler = handler;
  current().store.change_context = handler ? context : nullptr;
}

void tell_change(const Structure& s, int16_t kind, const Element& e, const ElementBody* before,
                 const ElementBody* after) {
  const Store& store = current().store;
  if (!store.change_handler) return;
  const ElementChange change{kind,
                             s.name,
                             class_of_type(e.body.type),
                             {e.seq, e.next ? e.next->body.id : 0, e.next ? e.next->seq : 0},
                             before,
                             after};
  store.change_handler(change, store.change_context);
}

namespace {

// One change played onto the batch's structure; false when the store does not hold what it
// needs.
bool play(EditBatch& batch, const ElementChange& c, bool undo) {
  Structure& s = batch.structure();
  const ElementBody* present = undo ? c.after : c.before;  // what the store holds now
  const ElementBody* wanted = undo ? c.before : c.after;   // what it is to hold
  if (c.kind == ELEMENT_REPLACED && !(present && wanted)) return false;
  if (present) {
    Element* e = element_at(s, c.element_class, present->id, c.place.order);
    if (!e) return false;
    if (!wanted) {
      batch.remove(e);
      return true;
    }
    if (class_of_type(wanted->type) != c.element_class) return false;
    return batch.replace(e, *wanted);
  }
  if (!wanted || class_of_type(wanted->type) != c.element_class) return false;
  Element* next = nullptr;
  if (c.place.next_order != 0) {
    next = element_at(s, c.element_class, c.place.next_id, c.place.next_order);
    if (!next) return false;
  }
  // The order must fall between the neighbours', as it did when the change was told.
  Element* previous = next ? next->prev : s.class_tail[c.element_class];
  if (c.place.order == 0 || (previous && previous->seq >= c.place.order) || (next && next->seq <= c.place.order))
    return false;
  return batch.insert(*wanted, next, c.place.order);
}

int32_t play_all(int32_t count, const ElementChange* changes, bool undo, const char* missing_structure,
                 const char* missing_element) {
  if (count <= 0) return 0;
  if (!changes) {
    report_error(missing_element, "");
    return 0;
  }
  std::optional<EditBatch> batch;
  int32_t played = 0;
  for (int32_t k = 0; k < count; ++k) {
    const ElementChange& c = changes[undo ? count - 1 - k : k];
    Structure* s = find_structure(c.structure);
    if (!s) {
      report_error(missing_structure, c.structure);
      break;
    }
    // One batch for each run of changes to one structure.
    if (batch && &batch->structure() != s) batch.reset();
    if (!batch) batch.emplace(*s);
    if (!play(*batch, c, undo)) {
      report_error(missing_element, s->name);
      break;
    }
    ++played;
  }
  return played;
}

}  // namespace

int32_t undo_element_changes(int32_t count, const ElementChange* changes) {
  const Call call("UNDO ELEMENT CHANGES");
  if (call.refused()) return 0;
  return play_all(count, changes, true, "Structure in UNDO ELEMENT CHANGES does not exist",
                  "Element in UNDO ELEMENT CHANGES does not exist");
}

int32_t redo_element_changes(int32_t count, const ElementChange* changes) {
  const Call call("REDO ELEMENT CHANGES");
  if (call.refused()) return 0;
  return play_all(count, changes, false, "Structure in REDO ELEMENT CHANGES does not exist",
                  "Element in REDO ELEMENT CHANGES does not exist");
}

}  // namespace pictor
