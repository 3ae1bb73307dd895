// The kernel's records and its one state instance: structures, elements, views, the open
// structure, the current attributes.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/element_pool.hpp"
#include "kernel/extent.hpp"
#include "kernel/id_index.hpp"
#include "kernel/stored_body.hpp"
#include "qv/pictor_types.hpp"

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
  float viewport_width;
  float viewport_height;
  float viewport_aspect;
  int16_t background;
  int16_t border;
  Point window_center;  // world
  Point window_min;
  Point window_max;
  float window_width;
  float x_scale;
  float y_scale;
  int16_t device_x0;
  int16_t device_y0;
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
// Names are whole: a name longer than the limit is never stored, so it names nothing.
bool same_name(const char* stored, const char* name);
// A name for a new structure or view that cannot be stored whole (or, for a structure, is
// the empty one, which elsewhere means every structure): refused with a logged line naming
// the operation, and true.
bool refuse_new_name(const char* name, const char* operation, bool empty_allowed = false);
Structure* find_structure(const char* name);
// Links a structure at the head of the store's list and under its name.
void link_structure(Structure* structure);
// A new structure record of that name, not linked into the store; nullptr (logged) when it
// cannot be allocated.
Structure* allocate_structure(const char* name);
View* find_view(const char* name);
int16_t class_of_type(int16_t type);
// Release the records a structure or view owns; the store's lists are the caller's business.
void release_elements(Structure* structure);
// A Ref element is stored (+1) or taken out (-1) under its ref_name; other elements do not count.
void count_reference(const StoredBody& body, int delta);
bool named_by_a_reference(const char* name);
int release_postings(View* view);  // gives the number released

// The open structure's placements in each view (none: every view).
void clear_instance_transforms(View* view);
void collect_instance_transforms(View* view, const char* target);
void redraw_instances(const char* structure, const char* target, const Transform& accumulated, bool draw);
// Calls found with each Ref element through which target is reached from structure, and the
// placement it gives the target (carried on by accumulated); found answers false to end the
// walk at that level. The walk never enters a structure already on its own path.
void walk_placements(const char* structure, const char* target, const Transform& accumulated,
                     const std::function<bool(const ElementBody& ref, const Transform& placement)>& found);

// Elements.
void add_element(ElementBody body, int16_t element_class);
// Stores the body, its header as it is, in the structure (draws it only, when the structure
// stores nothing) and draws it; owns the body's point array from here on.
void store_element(Structure* structure, ElementBody body, int16_t element_class);
// A new element record holding the body, not linked; nullptr (logged) when it cannot be
// allocated.
Element* allocate_element(const ElementBody& body);
// Links a stored element at the tail of its class list; nothing is drawn.
void append_element(Structure* structure, Element* element, int16_t element_class);
bool copy_point_array(ElementBody& body, int16_t count, const Point* points);
// The point array a Polyline, Bezier or Bspline body owns, or nullptr for other types.
Point** owned_points(ElementBody& body);
int16_t point_count(const ElementBody& body);
void free_element(Element* element);
// Releases the point array a body not stored owns.
void release_points(ElementBody& body);
// Whether every coordinate, size, angle and transform value of the body is a finite number.
bool element_finite(const ElementBody& body);

// Views.
void compute_view_transform(View* view, Point& corner1, Point& corner2);
void select_view_transform();
// Fills the viewport with its background, framed when the view has a border.
void clear_viewport(View* view);
void redraw_view(View* view);
void draw_structure_in_view(View* view, Structure* structure, bool draw);
void draw_class_in_view(View* view, int16_t element_class, bool draw);

}  // namespace pictor
