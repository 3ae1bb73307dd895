// Inquiries: copies of what the store holds, tests by name, and the walks through the lists
// of structures, views, posted structures and the last pick, one entry per call.
#include <string>

#include "driver/device.hpp"
#include "store/call.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "qv/pictor_grid.hpp"
#include "kernel/store.hpp"
#include "kernel/instance.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

// Answers questions about the current instance by copying values out of its store, prompt and pick
// state. Each inquiry opens a Call, which may refuse it, then checks its arguments and copies out;
// those that return a number give 1 for an answer and 0 for none. The walks share walk_step: mode
// 0 starts one, mode 1 goes on, and a change count kept from the start ends it when the list has
// changed. Walk positions live in the instance, or in the structure for elements, so they outlast
// the call. The std::string forms run the char forms on a local buffer.
constexpr int16_t FIRST = 0;
constexpr int16_t NEXT = 1;

// Stored flags hold 1 for on while the switches use 0 for ON, so a flag of 1 comes back as 0 and a
// flag of 0 as 1.
int16_t switch_of(uint8_t flag) { return flag ? ON : OFF; }

// The record a lookup by name found, or none once the refusal is logged.
template <class Record>
const Record* found_or_reported(const Record* found, const char* missing, const char* name) {
  // A refusal is only logged; the null still goes back to the caller, which must test it before
  // reading the record.
  if (!found) report_error(missing, name);
  return found;
}


// The stamp of the view's posted list, or 0 (never a stamp) once the view is gone.
uint32_t posted_stamp_of(const View* view) {
  // The pointer is compared with the views now in the list and read only on a match, because a
  // walk can still hold the address of a view deleted since it began.
  for (const View* v = current().store.views; v; v = v->next)
    if (v == view) return v->posted_stamp;
  return 0;
}

// The steps every walk takes. `begin` starts a walk in mode 0 and gives false when it
// refused to; `list_changes` gives the current count (or stamp) of the list walked;
// `copy` hands the entry at the position out and gives the next one.
template <class Entry, class Begin, class Changes, class Copy>
int16_t walk_step(Walk<Entry>& walk, int16_t mode, bool list_empty, const char* misuse, Begin begin,
                  Changes list_changes, Copy copy) {
  // An empty list is answered before the mode is looked at, so mode 1 without a start is not
  // logged as misuse when there is nothing to walk.
  if (list_empty) return 0;
  if (mode == NEXT && !walk.started) {
    report_error(misuse, "");
    return 0;
  }
  if (mode == FIRST) {
    // A refused begin returns before the started flag is set, so the flag keeps the value it had.
    if (!begin()) return 0;
    walk.started = true;
  }
  // A different count means the position may point at a record already freed, so it is dropped
  // here, before the copy below would follow it.
  if (walk.changes != list_changes()) walk.position = nullptr;
  // The end shows one call after the last entry. With two entries, mode 0 gives the first, mode 1
  // the second, the next mode 1 gives 0 and clears the flag, and one more is logged as misuse.
  if (!walk.position) {
    walk.started = false;
    return 0;
  }
  // The position kept is the entry to give next, not the one just given, so the change test above
  // has to come first on the following call.
  walk.position = copy(*walk.position);
  return 1;
}

// A walk from the head of one list.
template <class Entry, class Copy>
int16_t walk_list(Walk<Entry>& walk, int16_t mode, Entry* head, uint32_t list_changes, const char* misuse, Copy copy) {
  // The head is used as a starting point only in mode 0; later calls need it just to tell whether
  // the list is empty.
  const auto begin = [&] {
    walk.begin_at(head, list_changes);
    return true;
  };
  return walk_step(walk, mode, !head, misuse, begin, [&] { return list_changes; }, copy);
}

}  // namespace

void inquire_display(DeviceInfo& info) {
  const Call call("INQUIRE DISPLAY");
  if (call.refused()) return;
  info = device_info();
}

void inquire_attributes(AttributeState& attributes) {
  const Call call;
  if (call.refused()) return;
  attributes = current().store.attributes;
}

void inquire_prompt(Point& position, int16_t& prompt_color, int16_t& erase_color) {
  const Call call("INQUIRE PROMPT");
  if (call.refused()) return;
  position = current().prompt.position;
  prompt_color = current().prompt.prompt_color;
  erase_color = current().prompt.erase_color;
}

// A missing structure is an ordinary answer here, so it is not logged; a refused call gives the
// same 0.
int16_t structure_exists(const char* name) {
  const Call call("STRUCTURE EXISTS");
  if (call.refused()) return 0;
  return find_structure(name) ? 1 : 0;
}

int16_t view_exists(const char* name) {
  const Call call("VIEW EXISTS");
  if (call.refused()) return 0;
  return find_view(name) ? 1 : 0;
}

int16_t inquire_open_structure(char* name) {
  const Call call("INQUIRE OPEN STRUCTURE");
  if (call.refused()) return 0;
  // The buffer must hold NAME_SIZE characters; only a null pointer can be detected here.
  if (!name) {
    report_error("Room for the name in INQUIRE OPEN STRUCTURE is missing", "");
    return 0;
  }
  // Having no structure open is an answer, not an error: 0 without a log line, and the buffer
  // stays as it was.
  if (!current().store.current_structure) return 0;
  copy_name(name, current().store.current_structure->name, NAME_SIZE);
  return 1;
}

int16_t inquire_structure_visibility(const char* name, int16_t& on_off) {
  const Call call("INQUIRE STRUCTURE VISIBILITY");
  if (call.refused()) return 0;
  const Structure* s =
      found_or_reported(find_structure(name), "Structure in INQUIRE STRUCTURE VISIBILITY does not exist", name);
  if (!s) return 0;
  on_off = switch_of(s->visible);
  return 1;
}

int16_t inquire_view_attributes(const char* name, int16_t& background, int16_t& border) {
  const Call call("INQUIRE VIEW ATTRIBUTES");
  if (call.refused()) return 0;
  const View* v = found_or_reported(find_view(name), "View in INQUIRE VIEW ATTRIBUTES does not exist", name);
  if (!v) return 0;
  background = v->background;
  border = v->border;
  return 1;
}

int16_t inquire_view_grid(const char* name, double& spacing, int16_t& color, int16_t& shown) {
  const Call call("INQUIRE VIEW GRID");
  if (call.refused()) return 0;
  const View* v = found_or_reported(find_view(name), "View in INQUIRE VIEW GRID does not exist", name);
  if (!v) return 0;
  spacing = v->grid_spacing;
  color = v->grid_color;
  // Whether the grid shows is worked out by grid_shown from the whole view, not read from a single
  // field.
  shown = switch_of(grid_shown(*v));
  return 1;
}

int16_t inquire_class_visibility(const char* name, int16_t element_class, int16_t& on_off) {
  const Call call("INQUIRE CLASS VISIBILITY");
  if (call.refused()) return 0;
  const View* v = found_or_reported(find_view(name), "View in INQUIRE CLASS VISIBILITY does not exist", name);
  if (!v) return 0;
  // Checked before the class is used as an index into class_visible; both end values are accepted.
  if (element_class < CLASS_GEOMETRY || element_class > CLASS_REFERENCE) {
    report_error("Invalid class specified in INQUIRE CLASS VISIBILITY", "");
    return 0;
  }
  on_off = switch_of(v->class_visible[element_class]);
  return 1;
}

int16_t inquire_view_transformation(const char* name, Point& viewport_min, Point& viewport_max, Point& window_min,
                                    Point& window_max) {
  const Call call("INQUIRE VIEW TRANSFORMATION");
  if (call.refused()) return 0;
  const View* v = found_or_reported(find_view(name), "View in INQUIRE VIEW TRANSFORMATION does not exist", name);
  if (!v) return 0;
  viewport_min = v->viewport_min;
  viewport_max = v->viewport_max;
  window_min = v->window_min;
  window_max = v->window_max;
  return 1;
}

int16_t inquire_structure_extents(const char* name, Point& lower_left, Point& upper_right) {
  const Call call("INQUIRE STRUCTURE EXTENTS");
  if (call.refused()) return 0;
  const Structure* s =
      found_or_reported(find_structure(name), "Structure in INQUIRE STRUCTURE EXTENTS does not exist", name);
  if (!s) return 0;
  const Box box = extent_box(structure_extent(s));
  // A structure that exists but has no extent gives 0 without a log line and leaves both corners
  // untouched.
  if (box.empty()) return 0;
  lower_left = {box.min_x, box.min_y};
  upper_right = {box.max_x, box.max_y};
  return 1;
}

int16_t inquire_structures(int16_t mode, char* name) {
  const Call call("INQUIRE STRUCTURES");
  if (call.refused()) return 0;
  if (!name) {
    report_error("Room for the name in INQUIRE STRUCTURES is missing", "");
    return 0;
  }
  // Linking or unlinking a structure raises the count and so ends the walk: begun at count 5, it
  // gives 0 on the next call once a new structure has made it 6. Renaming does not raise the
  // count, so the walk goes on and gives the new name.
  return walk_list(current().walks.structures, mode, current().store.structures, current().store.structure_list_changes,
                   "Incorrect use of INQUIRE STRUCTURES", [&](Structure& s) {
                     copy_name(name, s.name, NAME_SIZE);
                     return s.next;
                   });
}

int16_t inquire_views(int16_t mode, char* name) {
  const Call call("INQUIRE VIEWS");
  if (call.refused()) return 0;
  if (!name) {
    report_error("Room for the name in INQUIRE VIEWS is missing", "");
    return 0;
  }
  return walk_list(current().walks.views, mode, current().store.views, current().store.view_list_changes, "Incorrect use of INQUIRE VIEWS",
                   [&](View& v) {
                     copy_name(name, v.name, NAME_SIZE);
                     return v.next;
                   });
}

int16_t inquire_structures_posted_to_view(int16_t mode, const char* view, char* name) {
  const Call call("INQUIRE STRUCTURES POSTED TO VIEW");
  if (call.refused()) return 0;
  if (!name) {
    report_error("Room for the name in INQUIRE STRUCTURES POSTED TO VIEW is missing", "");
    return 0;
  }
  // There is one posted walk for each instance, so starting it on a second view gives up the place
  // held in the first.
  Walk<PostedEntry>& walk = current().walks.posted;
  // The emptiness test asks whether there are views at all. With none, the answer is 0 and the
  // view's name is never looked up or reported.
  return walk_step(
      walk, mode, !current().store.views, "Incorrect use of INQUIRE STRUCTURES POSTED TO VIEW",
      [&] {
        // The name is looked up only in mode 0; in mode 1 the view argument is ignored and the
        // walk stays on the view remembered in posted_view.
        View* v = find_view(view);
        // This also moves the position of the INQUIRE VIEWS walk to the named view, or to nothing
        // when the name is unknown, as it runs before that test.
        current().walks.views.begin_at(v, current().store.view_list_changes);
        if (!v) {
          report_error("View in INQUIRE STRUCTURES POSTED TO VIEW does not exist", view);
          return false;
        }
        current().walks.posted_view = v;
        // Stamps come from one counter for the whole store, so any posting or unposting in this
        // view gives it a new number and ends the walk. A view with nothing posted starts at null
        // and gives 0 at once.
        walk.begin_at(v->posted, v->posted_stamp);
        return true;
      },
      [&] { return posted_stamp_of(current().walks.posted_view); },
      [&](PostedEntry& entry) {
        copy_name(name, entry.structure->name, NAME_SIZE);
        return entry.next;
      });
}

int16_t inquire_pick_list(int16_t mode, PickEntry& entry) {
  const Call call("INQUIRE PICK LIST");
  if (call.refused()) return 0;
  // The pick list has its own change count, so changes to structures or views do not end this
  // walk.
  return walk_list(current().walks.picks, mode, current().pick.pick_list, current().pick.pick_list_changes, "Incorrect use of INQUIRE PICK LIST",
                   [&](PickRecord& record) {
                     copy_name(entry.structure, record.entry.structure, NAME_SIZE);
                     entry.element_class = record.entry.element_class;
                     entry.element_type = record.entry.element_type;
                     entry.element_id = record.entry.element_id;
                     return record.next;
                   });
}

int16_t inquire_elements(int16_t mode, const char* structure, ElementBody& element) {
  const Call call("INQUIRE ELEMENTS");
  if (call.refused()) return 0;
  Instance& in = current();
  // Each structure has its walk, so that walks through two structures go on side by side.
  Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in INQUIRE ELEMENTS does not exist", structure);
    return 0;
  }
  // A structure deleted or an element released since the walk began ends it.
  const auto changes = [&] { return in.store.structure_list_changes + in.store.element_releases; };
  // Gives the head of the first class list that is not empty, from class c on, and remembers that
  // class. With elements only in class 2, first_from(0) skips two empty lists and records 2;
  // first_from(3) gives null, which ends the walk.
  const auto first_from = [s](int16_t c) -> Element* {
    for (; c < 3; ++c) {
      if (Element* head = s->class_head[c]) {
        s->element_walk_class = c;
        return head;
      }
    }
    return nullptr;
  };
  const auto begin = [&] {
    // The count recorded is a sum that includes structure_list_changes, so creating a structure
    // ends element walks just as deleting one does.
    s->element_walk.begin_at(first_from(0), changes());
    return true;
  };
  // Emptiness is passed as false because it is not known until the class lists are searched; an
  // empty structure starts at null and gives 0.
  return walk_step(s->element_walk, mode, false, "Incorrect use of INQUIRE ELEMENTS", begin, changes, [&](Element& e) {
    element = e.body;
    // When a class list runs out the walk moves to the next class that has elements, so elements
    // come in class order and, within a class, from head to tail.
    return e.next ? e.next : first_from(static_cast<int16_t>(s->element_walk_class + 1));
  });
}

int16_t inquire_element_counts(const char* structure, int32_t counts[3], uint32_t& removals) {
  const Call call("INQUIRE ELEMENT COUNTS");
  if (call.refused()) return 0;
  // An array parameter is really a pointer, so it can be null, and the caller must see to it that
  // it has room for three counts.
  if (!counts) {
    report_error("Room for the counts in INQUIRE ELEMENT COUNTS is missing", "");
    return 0;
  }
  const Structure* s =
      found_or_reported(find_structure(structure), "Structure in INQUIRE ELEMENT COUNTS does not exist", structure);
  if (!s) return 0;
  for (int c = 0; c < 3; ++c) {
    counts[c] = 0;
    // Counted afresh by following the links, so the cost grows with the number of elements.
    for (const Element* e = s->class_head[c]; e; e = e->next) ++counts[c];
  }
  // This is the store's count, not the structure's own, so it can differ between two calls
  // although this structure did not change.
  removals = current().store.element_releases;
  return 1;
}

int16_t inquire_element(const char* structure, int16_t element_class, int32_t index, ElementBody& element) {
  const Call call("INQUIRE ELEMENT");
  if (call.refused()) return 0;
  const Structure* s =
      found_or_reported(find_structure(structure), "Structure in INQUIRE ELEMENT does not exist", structure);
  // A class out of range gives 0 without a log line, while a missing structure has already been
  // reported.
  if (!s || element_class < 0 || element_class > 2) return 0;
  const Element* e = nullptr;
  // Indexes from 0 count from the head, negative ones from the tail, where -1 is the last. With
  // three elements, -3 starts at the tail and steps back twice to the first; -4 steps once more to
  // null and gives 0, as does 3.
  if (index >= 0) {
    for (e = s->class_head[element_class]; e && index > 0; --index) e = e->next;
  } else {
    for (e = s->class_tail[element_class]; e && index < -1; ++index) e = e->prev;
  }
  if (!e) return 0;
  element = e->body;
  return 1;
}

// The std::string forms: the walk's own call into a room, copied out on an answer.
namespace {
template <class Inquiry>
int16_t into_string(std::string& name, Inquiry inquiry) {
  // The buffer is never null, so the missing-room errors of the char forms cannot come from here.
  char room[NAME_SIZE] = "";
  const int16_t found = inquiry(room);
  // The caller's string is replaced only on an answer; at the end of a walk it still holds the
  // last name given.
  if (found) name = room;
  return found;
}
}  // namespace

int16_t inquire_open_structure(std::string& name) {
  // The char* parameter picks the buffer form of the inquiry; with a std::string the call would
  // come back to this function.
  return into_string(name, [](char* room) { return inquire_open_structure(room); });
}
int16_t inquire_structures(int16_t mode, std::string& name) {
  return into_string(name, [mode](char* room) { return inquire_structures(mode, room); });
}
int16_t inquire_views(int16_t mode, std::string& name) {
  return into_string(name, [mode](char* room) { return inquire_views(mode, room); });
}
int16_t inquire_structures_posted_to_view(int16_t mode, const char* view, std::string& name) {
  return into_string(name, [mode, view](char* room) { return inquire_structures_posted_to_view(mode, view, room); });
}

}  // namespace pictor
