// Lookups through the store's records: structures and views by name, an element's class and
// the point array it owns.
#include <cstring>
#include <string>

#include "store/element_kind.hpp"
#include "store/records.hpp"
#include "qv/pictor.hpp"

namespace pictor {

// Names are resolved against the calling thread's store: structures by a hash lookup, views by a
// walk of their list, where a null name counts as the empty one.
thread_local constinit Store* bound_store = nullptr;

bool same_name(const char* stored, const char* name) { return std::strcmp(stored, or_empty(name)) == 0; }

Structure* find_structure(const char* name) {
  const auto& names = store_state().structure_names;
  const auto found = names.find(name_key(name));
  return found == names.end() ? nullptr : found->second;
}

// Tests that the key is present, not its count, so an entry left at zero would still read as
// named.
bool named_by_a_reference(const char* name) { return store_state().reference_counts.count(name_key(name)) != 0; }

View* find_view(const char* name) {
  for (View* v = store_state().views; v; v = v->next)
    if (same_name(v->name, name)) return v;
  return nullptr;
}

// A null result has already been reported, for example as "View in SELECT ELEMENTS is closed", so
// the caller just gives up.
View* find_open_view(const char* name, const char* operation) {
  View* view = find_view(name);
  if (view && view->active) return view;
  const std::string message = std::string("View in ") + operation + (view ? " is closed" : " does not exist");
  report_error(message.c_str(), name);
  return nullptr;
}

// Gives the address of the body's own pointer, so a caller can replace the array through it.
Point** owned_points(ElementBody& body) {
  if (body.type == POLYLINE) return &body.polyline.points;
  if (body.type == BEZIER || body.type == BSPLINE) return &body.curve.points;
  return nullptr;
}

// Every type but POLYLINE is read as a curve, so ask only where owned_points() is not null.
int32_t point_count(const ElementBody& body) { return body.type == POLYLINE ? body.polyline.count : body.curve.count; }

}  // namespace pictor
