// The pick list: the path of the last pick, from the hit element out to the posted structure.
#include <new>

#include "input/pick.hpp"
#include "qv/pictor.hpp"

namespace pictor {


void append_pick_record(const Structure* structure, int16_t element_class, const ElementBody& body) {
  auto* record = new (std::nothrow) PickRecord{};
  if (!record) return report_error("Unable to allocate pick list", "");
  copy_name(record->entry.structure, structure->name, NAME_SIZE);
  record->entry.element_class = element_class;
  record->entry.element_type = body.type;
  record->entry.element_id = body.id;
  record->next = nullptr;

  PickRecord* last = pick_state().pick_list;
  while (last && last->next) last = last->next;
  record->prev = last;
  if (last)
    last->next = record;
  else
    pick_state().pick_list = record;
  ++pick_state().pick_list_changes;
}

void free_pick_list() {
  while (PickRecord* record = pick_state().pick_list) {
    pick_state().pick_list = record->next;
    delete record;
  }
  pick_state().answer_points.clear();
  ++pick_state().pick_list_changes;
}

}  // namespace pictor
