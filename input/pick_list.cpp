// The pick list: the path of the last pick, from the hit element out to the posted structure.
#include <new>

#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "kernel/instance.hpp"

namespace pictor {


void append_pick_record(const Structure* structure, int16_t element_class, const ElementBody& body) {
  auto* record = new (std::nothrow) PickRecord{};
  // When allocation fails, the list and its change count stay as they were.
  if (!record) return report_error("Unable to allocate pick list", "");
  copy_name(record->entry.structure, structure->name, NAME_SIZE);
  record->entry.element_class = element_class;
  record->entry.element_type = body.type;
  record->entry.element_id = body.id;
  record->next = nullptr;

  // No tail is kept, so each append walks from the head; on an empty list last stays null, and so
  // does the first record's prev.
  PickRecord* last = current().pick.pick_list;
  while (last && last->next) last = last->next;
  record->prev = last;
  if (last)
    last->next = record;
  else
    current().pick.pick_list = record;
  ++current().pick.pick_list_changes;
}

// Runs before each new pick, so that the records appended next form one path.
void free_pick_list() {
  while (PickRecord* record = current().pick.pick_list) {
    // The head moves on before the delete, while next can still be read.
    current().pick.pick_list = record->next;
    delete record;
  }
  current().pick.answer_points.clear();
  ++current().pick.pick_list_changes;
}

}  // namespace pictor
