// Structures: named containers of elements in three class lists, and the open structure.
#include <cstring>
#include <new>
#include <string>

#include "qv/pictor.hpp"
#include "store/call.hpp"
#include "kernel/store.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {


// Creates, opens, renames, hides and deletes structures, and keeps what depends on them in step:
// the name table, the list's change count, the reference counts, the extents and the instance
// lists of the open structure. Structures are found by name, and Ref elements hold a name rather
// than a pointer, so renaming has to rewrite them. Removal follows an order: erase from the screen
// while the elements still exist, release the elements, unlink the record, then delete it.
void count_reference(const StoredBody& body, int delta) {
  if (body.type != REF) return;
  auto& counts = current().store.reference_counts;
  if (delta > 0) {
    ++counts[name_key(body.ref.ref_name)];
    return;
  }
  const auto found = counts.find(name_key(body.ref.ref_name));
  // An entry goes when its count reaches 0, so a name in the table has at least one reference: two
  // stored Refs make 2, and taking both out removes it. A name not in the table is left alone.
  if (found != counts.end() && --found->second == 0) counts.erase(found);
}

void link_structure(Structure* s) {
  Store& store = current().store;
  link_at_head(store.structures, s);
  store.structure_names[name_key(s->name)] = s;
  // Raising the count ends the walks through structures and through elements that began before
  // this one was linked.
  ++store.structure_list_changes;
  extents_changed();
}

static void unlink_structure(Structure* s) {
  Store& store = current().store;
  unlink(store.structures, s);
  const auto found = store.structure_names.find(name_key(s->name));
  // The table entry is removed only if it still leads to this record, so another structure
  // registered under the same name keeps its entry.
  if (found != store.structure_names.end() && found->second == s) store.structure_names.erase(found);
  ++store.structure_list_changes;
  extents_changed();
}

// The instance lists describe the open structure, so they go with it.
static void leave_no_structure_open() {
  clear_instance_transforms(nullptr);
  current().store.current_structure = nullptr;
}

Structure* allocate_structure(const char* name) {
  Structure* s = new (std::nothrow) Structure{};
  if (!s) {
    report_error("Unable to allocate structure", name);
    return nullptr;
  }
  copy_name(s->name, name, NAME_SIZE);
  // The record starts zeroed, so the switches that begin as on have to be set here.
  s->visible = s->pickable = s->highlight = s->stored = 1;
  return s;
}

static void open_or_create(const char* name, const char* operation) {
  Structure* s = find_structure(name);
  if (!s) {
    // A refused name leaves the structure that was open still open, whereas a failed allocation
    // below closes it.
    if (refuse_new_name(name, operation)) return;
    s = allocate_structure(name);
    if (!s) return leave_no_structure_open();
    link_structure(s);
  }
  // Opening the structure that is already open keeps the instance lists. For another one, each
  // view's list is cleared first, since collecting only adds to it.
  if (s != current().store.current_structure) {
    for (View* v = current().store.views; v; v = v->next) {
      clear_instance_transforms(v);
      collect_instance_transforms(v, name);
    }
  }
  current().store.current_structure = s;
}

void open_structure(const char* name) {
  const Call call("OPEN STRUCTURE");
  if (call.refused()) return;
  open_or_create(name, "OPEN STRUCTURE");
}

void open_structure_immediate(const char* name) {
  const Call call("OPEN STRUCTURE IMMEDIATE");
  if (call.refused()) return;
  open_or_create(name, "OPEN STRUCTURE IMMEDIATE");
  if (current().store.current_structure) current().store.current_structure->stored = 0;
}

void close_structure(const char* name) {
  const Call call("CLOSE STRUCTURE");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in CLOSE STRUCTURE does not exist", name);
  // The caller has to name the open structure; naming another one is reported and closes nothing.
  if (s != current().store.current_structure) return report_error("Structure in CLOSE STRUCTURE is not open", name);
  leave_no_structure_open();
}

void release_elements(Structure* s) {
  for (int c = 0; c < 3; ++c) {
    for (Element* e = s->class_head[c]; e;) {
      Element* next = e->next;
      // Comes before the element is freed, because the count is found through the name in its
      // body.
      count_reference(e->body, -1);
      free_element(e);
      e = next;
    }
    s->class_head[c] = s->class_tail[c] = nullptr;
  }
  // Both describe the elements just freed, so they must not outlive them.
  s->by_id.clear();
  s->pick_index.reset();
  extents_changed(s);
}

void empty_structure(const char* name) {
  const Call call("EMPTY STRUCTURE");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in EMPTY STRUCTURE does not exist", name);
  // Hiding erases the structure and its placements while the elements are still there to be drawn
  // over. The flag is then set back directly, so the structure stays visible without being drawn
  // again.
  if (s->visible) {
    structure_visibility(name, OFF);
    s->visible = 1;
  }
  // Told head to tail: each as the last of those before it went.
  if (current().store.change_handler)
    for (int c = 0; c < 3; ++c)
      for (const Element* e = s->class_head[c]; e; e = e->next) {
        const ElementBody body = e->body;
        tell_change(*s, ELEMENT_REMOVED, *e, &body, nullptr);
      }
  release_elements(s);
}

void delete_structure(const char* name) {
  const Call call("DELETE STRUCTURE");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in DELETE STRUCTURE does not exist", name);
  // Unposting first means that the hiding done in empty_structure finds only the placements made
  // through Ref elements of other structures left to erase.
  unpost_from_all_views(name);
  empty_structure(name);
  unlink_structure(s);
  // Done before the delete, so that current_structure does not keep the address of a freed record.
  if (s == current().store.current_structure) leave_no_structure_open();
  delete s;
}

// Every view is left empty, so each one that shows a structure is cleared once, as unposting
// its last structure would, instead of erasing the structures one by one.
void delete_all_structures() {
  const Call call("DELETE ALL STRUCTURES");
  if (call.refused()) return;
  Store& store = current().store;
  for (View* v = store.views; v; v = v->next) {
    // A view whose posted structures are all hidden has nothing of theirs on the screen and is not
    // cleared, but its list is still released.
    bool shows = false;
    for (const PostedEntry* p = v->posted; p; p = p->next) shows = shows || p->structure->visible;
    if (v->active && shows) clear_viewport(v);
    release_postings(v);
  }
  leave_no_structure_open();
  for (Structure* s = store.structures; s;) {
    Structure* next = s->next;
    release_elements(s);
    unlink_structure(s);
    delete s;
    s = next;
  }
}

void change_structure_name(const char* old_name, const char* new_name) {
  const Call call("CHANGE STRUCTURE NAME");
  if (call.refused()) return;
  if (refuse_new_name(new_name, "CHANGE STRUCTURE NAME")) return;
  // This also refuses a rename to the name the structure already has, since the lookup then finds
  // the structure itself.
  if (find_structure(new_name)) return report_error("Structure in CHANGE STRUCTURE NAME already exists", new_name);
  Structure* s = find_structure(old_name);
  if (!s) return report_error("Structure in CHANGE STRUCTURE NAME does not exist", old_name);
  Store& store = current().store;
  // The old key is computed from the record, so it has to be erased before the name is
  // overwritten.
  store.structure_names.erase(name_key(s->name));
  copy_name(s->name, new_name, NAME_SIZE);
  store.structure_names[name_key(s->name)] = s;
  extents_changed();
  // All structures are searched, posted or not, so that Refs to the old name go on finding this
  // structure under the new one.
  for (Structure* holder = current().store.structures; holder; holder = holder->next)
    for (Element* e = holder->class_head[CLASS_REFERENCE]; e; e = e->next)
      if (same_name(e->body.ref.ref_name, old_name)) {
        const ElementBody before = e->body;
        // The count is taken down under the old name and up under the new one, so the body's name
        // must change between the two calls. With three Refs the old entry goes from 3 to removed
        // and the new one gains 3.
        count_reference(e->body, -1);
        e->body.set_ref_name(new_name);
        count_reference(e->body, 1);
        const ElementBody after = e->body;
        tell_change(*holder, ELEMENT_REPLACED, *e, &before, &after);
      }
}

// The switches take ON (0) or OFF (1); the flags hold 1 for on.
static bool switch_flag(int16_t on_off, uint8_t& flag) {
  // Any other value leaves the flag as it was, and the caller reports it under its own operation's
  // name.
  if (on_off != ON && on_off != OFF) return false;
  flag = on_off == ON ? 1 : 0;
  return true;
}

void structure_pickability(const char* name, int16_t on_off) {
  const Call call("STRUCTURE PICKABILITY");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in STRUCTURE PICKABILITY does not exist", name);
  // Only the flag changes here; nothing is drawn.
  if (!switch_flag(on_off, s->pickable)) report_error("STRUCTURE PICKABILITY must be ON or OFF", "");
}

void structure_highlight(const char* name, int16_t on_off) {
  const Call call("STRUCTURE HIGHLIGHT");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in STRUCTURE HIGHLIGHT does not exist", name);
  if (!switch_flag(on_off, s->highlight)) report_error("STRUCTURE HIGHLIGHT must be ON or OFF", "");
}

void structure_visibility(const char* name, int16_t on_off) {
  const Call call("STRUCTURE VISIBILITY");
  if (call.refused()) return;
  Structure* s = find_structure(name);
  if (!s) return report_error("Structure in STRUCTURE VISIBILITY does not exist", name);
  uint8_t visible = 0;
  if (!switch_flag(on_off, visible)) return report_error("STRUCTURE VISIBILITY must be ON or OFF", "");
  // Asking for the state already set ends here, so nothing is drawn or erased twice.
  if (visible == s->visible) return;
  // Drawing below must already see a structure that is being shown as visible.
  if (visible) s->visible = 1;
  // Gathers what was erased in each view, so that repairs wait until all views are done and the
  // flag is off.
  ErasedBoxes erased;
  for (View* v = current().store.views; v; v = v->next) {
    if (!v->active) continue;
    current().renderer.current_view = v;
    select_view_transform();
    int posted = 0;
    bool here = false;
    for (PostedEntry* p = v->posted; p; p = p->next) {
      ++posted;
      if (p->structure == s) here = true;
    }
    // Hiding the only structure posted empties the view, so clearing the viewport replaces erasing
    // element by element and leaves nothing to repair.
    if (posted == 1 && here && !visible) {
      clear_viewport(v);
      continue;
    }
    auto draw_or_erase = [&] {
      if (here) draw_structure_in_view(v, s, visible);
      // A structure also shows through Ref elements of the others posted here, even when it is not
      // posted itself, but only while the view shows the reference class. Its own entry is passed
      // over, as it was drawn whole above.
      if (v->class_visible[CLASS_REFERENCE])
        for (PostedEntry* p = v->posted; p; p = p->next)
          if (p->structure != s) redraw_instances(p->structure->name, name, IDENTITY_TRANSFORM, visible);
    };
    if (visible) draw_or_erase();
    else erased.emplace_back(v, erased_by(draw_or_erase));
  }
  // When hiding, the flag goes off only now, after the erasing above has run with the structure
  // still marked visible.
  s->visible = visible;
  // Hidden now, the structure is not drawn again where what it crossed is repaired.
  repair_erased(erased);
}

}  // namespace pictor
