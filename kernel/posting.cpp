// Posting structures to views: each posting draws only the new structure, each unposting
// erases only its own elements, and draws again what they crossed, unless it leaves the view empty.
#include <new>

#include "qv/pictor.hpp"
#include "store/call.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

// Links structures to views and keeps the screen in step. Each change to a view's posted list
// takes a fresh stamp from the store's counter, which tells a walk through that list that its
// position is out of date. The operations on all structures or all views go through the single
// ones, except that emptying one view releases its whole list and clears the viewport once.
void stamp_postings(View* view) { view->posted_stamp = ++current().store.last_posted_stamp; }

void post_structure_to_view(const char* structure, const char* view) {
  const Call call("POST STRUCTURE TO VIEW");
  if (call.refused()) return;
  Structure* s = find_structure(structure);
  if (!s) return report_error("Structure in POST STRUCTURE TO VIEW does not exist", structure);
  View* v = find_view(view);
  if (!v) return report_error("View in POST STRUCTURE TO VIEW does not exist", view);
  // Posting a structure twice changes nothing: no second entry, no new stamp and no drawing, so a
  // view holds a structure at most once.
  for (PostedEntry* p = v->posted; p; p = p->next)
    if (p->structure == s) return;
  PostedEntry* entry = new (std::nothrow) PostedEntry{nullptr, nullptr, s};
  if (!entry) return report_error("Unable to allocate structure list", structure);
  link_at_head(v->posted, entry);
  stamp_postings(v);
  if (s == current().store.current_structure) collect_instance_transforms(v, structure);
  if (v->active && s->visible) draw_structure_in_view(v, s, true);
}

void post_all_to_view(const char* view) {
  const Call call("POST ALL TO VIEW");
  if (call.refused()) return;
  // Tested once here, so that an unknown view is reported once and not again for each structure in
  // the loop.
  if (!find_view(view)) return report_error("View in POST ALL TO VIEW does not exist", view);
  for (Structure* s = current().store.structures; s; s = s->next) post_structure_to_view(s->name, view);
}

void post_to_all_views(const char* structure) {
  const Call call("POST TO ALL VIEWS");
  if (call.refused()) return;
  if (!find_structure(structure)) return report_error("Structure in POST TO ALL VIEWS does not exist", structure);
  for (View* v = current().store.views; v; v = v->next) post_structure_to_view(structure, v->name);
}

void unpost_structure_from_view(const char* structure, const char* view) {
  const Call call("UNPOST STRUCTURE FROM VIEW");
  if (call.refused()) return;
  Structure* s = find_structure(structure);
  if (!s) return report_error("Structure in UNPOST STRUCTURE FROM VIEW does not exist", structure);
  View* v = find_view(view);
  if (!v) return report_error("View in UNPOST STRUCTURE FROM VIEW does not exist", view);
  int posted = 0;
  bool removed = false;
  for (PostedEntry* p = v->posted; p;) {
    PostedEntry* next = p->next;
    // Counts the entries as they were before the removal, so 1 further down means that this
    // structure was the only one and the view is now empty.
    ++posted;
    if (p->structure == s) {
      unlink(v->posted, p);
      delete p;
      stamp_postings(v);
      removed = true;
    }
    p = next;
  }
  if (removed && s == current().store.current_structure) clear_instance_transforms(v);
  // With the view inactive or the structure hidden there is nothing on the screen to erase, though
  // the list has already changed.
  if (!removed || !v->active || !s->visible) return;
  if (posted == 1) return clear_viewport(v);
  // Other structures of the view, and copies of this one that they place, show again where
  // the erase crossed them.
  repair_view(v, erased_by([&] { draw_structure_in_view(v, s, false); }));
}

int release_postings(View* view) {
  int released = 0;
  for (PostedEntry* p = view->posted; p;) {
    PostedEntry* next = p->next;
    delete p;
    ++released;
    p = next;
  }
  view->posted = nullptr;
  // An already empty list keeps its stamp, so a walk is not ended for nothing. Drawing is left to
  // the caller.
  if (released > 0) stamp_postings(view);
  return released;
}

void unpost_all_from_view(const char* view) {
  const Call call("UNPOST ALL FROM VIEW");
  if (call.refused()) return;
  View* v = find_view(view);
  if (!v) return report_error("View in UNPOST FROM ALL VIEW does not exist", view);
  const int released = release_postings(v);
  clear_instance_transforms(v);
  // A view that had nothing posted is not cleared again.
  if (v->active && released > 0) clear_viewport(v);
}

void unpost_from_all_views(const char* structure) {
  const Call call("UNPOST FROM ALL VIEWS");
  if (call.refused()) return;
  if (!find_structure(structure))
    return report_error("Structure in UNPOST FROM ALL VIEWS does not exist", structure);
  for (View* v = current().store.views; v; v = v->next) unpost_structure_from_view(structure, v->name);
}

}  // namespace pictor
