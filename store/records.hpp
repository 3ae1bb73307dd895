// The records of one instance's store that every layer reads: structures, elements, views,
// the open structure, the current attributes; and the lookups through them.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qv/pictor.hpp"
#include "qv/pictor_types.hpp"
#include "store/element_kind.hpp"
#include "store/element_pool.hpp"
#include "store/extent.hpp"
#include "store/id_index.hpp"
#include "store/stored_body.hpp"
#include "store/walk.hpp"

namespace pictor {

struct Element {
  Element* next;
  Element* prev;
  uint8_t vis;  // 1 once stored; picking ignores elements at 0
  uint8_t del;  // 0 once stored; drawing and picking skip elements at 1
  uint32_t seq;       // its place in its class list: later elements have larger ones
  Element* same_id;   // the next element of its chain in its structure's id index
  StoredBody body;
};

// The bodies of stored elements, as the calls that draw several at once take them.
class Bodies {
 public:
  void add(const Element& element) {
    bodies_.push_back(element.body);
    pointers_.push_back(&bodies_.back());
  }
  const std::vector<const ElementBody*>& pointers() const { return pointers_; }

 private:
  std::deque<ElementBody> bodies_;  // a deque, so that a body stays where it is as others are added
  std::vector<const ElementBody*> pointers_;
};

struct PickIndex;  // input/pick_index.cpp
struct PickIndexRelease {
  void operator()(PickIndex* index) const;
};

struct Structure {
  Structure* next;  // created before this one
  Structure* prev;  // created after this one
  char name[NAME_SIZE];
  uint8_t visible;
  uint8_t pickable;
  uint8_t highlight;
  uint8_t stored;
  Point origin;
  Element* class_head[3];
  Element* class_tail[3];
  IdIndex by_id;
  uint32_t last_seq;
  std::unique_ptr<PickIndex, PickIndexRelease> pick_index;  // made by the first pick that needs it
  // What it draws, as taken when the store's extent_changes had this count (0: never).
  Extent extent;
  uint32_t extent_taken;
  uint8_t extent_busy;  // while its extent is being taken: a reference back to it is a cycle
  // Where inquire_elements stands in it, and the class list its position is in.
  Walk<Element> element_walk;
  int16_t element_walk_class;
};

struct InstanceEntry {
  InstanceEntry* next;
  Transform transform;
};

struct PostedEntry {
  PostedEntry* next;
  PostedEntry* prev;
  Structure* structure;
};

struct View {
  View* next;  // opened before this one
  View* prev;  // opened after this one
  char name[NAME_SIZE];
  uint8_t active;
  uint8_t class_visible[3];
  Point viewport_min;  // NDC
  Point viewport_max;
  double viewport_width;
  double viewport_height;
  double viewport_aspect;
  int16_t background;
  int16_t border;
  Point window_center;  // world
  Point window_min;
  Point window_max;
  double window_width;
  double x_scale;
  double y_scale;
  int16_t device_x0;
  int16_t device_y0;
  double grid_spacing;  // world units between the grid's dots (0: no grid)
  int16_t grid_color;
  InstanceEntry* instances;
  PostedEntry* posted;  // newest first
  // Taken anew whenever posted gains or loses an entry; no two lists ever share one.
  uint32_t posted_stamp;
};

struct Store {
  Structure* structures = nullptr;  // newest first
  std::unordered_map<std::string, Structure*> structure_names;  // by their stored names
  // How many stored Ref elements hold each name: no walk looks for the placements of a
  // structure that none names.
  std::unordered_map<std::string, uint32_t> reference_counts;
  Structure* current_structure = nullptr;
  ElementPool element_pool;  // the room of every element
  View* views = nullptr;  // newest first
  AttributeState attributes;
  int16_t background_color = 0;
  bool display_open = false;  // from open_graphics to close_graphics
  // Bumped whenever one of these lists gains or loses an entry and never reset, so that an
  // inquiry walk begun before the change ends instead of following a released entry.
  uint32_t structure_list_changes = 0;
  uint32_t view_list_changes = 0;
  uint32_t last_posted_stamp = 0;
  // Bumped whenever an element is released, so that a walk through elements ends as well.
  uint32_t element_releases = 0;
  // Bumped whenever anything stored changes, so that the structures' cached extents are taken anew.
  uint32_t extent_changes = 1;
  // The structure that every change from the count changing_since on was made in (nullptr when
  // a change was not one structure's): what depends only on other structures is still as it was.
  const Structure* changing = nullptr;
  uint32_t changing_since = 0;
  // The program's listener of element changes (see set_change_handler).
  ChangeHandler change_handler = nullptr;
  void* change_context = nullptr;
};

// A view's posted list has changed (or has just been made): a walk through it ends.
void stamp_postings(View* view);

// The doubly linked lists of structures, views and posted entries, newest first.
template <class Record>
void link_at_head(Record*& head, Record* record) {
  record->prev = nullptr;
  record->next = head;
  if (head) head->prev = record;
  head = record;
}
template <class Record>
void unlink(Record*& head, Record* record) {
  if (record->prev) record->prev->next = record->next;
  else head = record->next;
  if (record->next) record->next->prev = record->prev;
}

// A name, a text or a detail given as nullptr is the empty one.
inline const char* or_empty(const char* text) { return text ? text : ""; }
// The store of the instance the calling thread acts on: bound when the instance becomes current,
// or found by the thread's first call.
extern thread_local constinit Store* bound_store;
inline Store& store_state() { return bound_store ? *bound_store : (current_instance(), *bound_store); }

// Names are whole: a name longer than the limit is never stored, so it names nothing.
bool same_name(const char* stored, const char* name);
// The key a name is kept under in the store's maps.
inline std::string name_key(const char* name) { return or_empty(name); }
Structure* find_structure(const char* name);
bool named_by_a_reference(const char* name);
View* find_view(const char* name);
// The view of that name if it is open; else nullptr, the refusal logged for `operation`.
View* find_open_view(const char* name, const char* operation);
// The point array a Polyline, Bezier or Bspline body owns, or nullptr for other types.
Point** owned_points(ElementBody& body);
int32_t point_count(const ElementBody& body);

}  // namespace pictor
