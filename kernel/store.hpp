// The kernel's operations on the store: structures, elements, views and their placements.
#pragma once
#include <cstdint>
#include <functional>

#include "qv/pictor_types.hpp"
#include "store/records.hpp"

namespace pictor {

// A name for a new structure or view that cannot be stored whole (or, for a structure, is
// the empty one, which elsewhere means every structure): refused with a logged line naming
// the operation, and true.
bool refuse_new_name(const char* name, const char* operation, bool empty_allowed = false);
// Links a structure at the head of the store's list and under its name.
void link_structure(Structure* structure);
// A new structure record of that name, not linked into the store; nullptr (logged) when it
// cannot be allocated.
Structure* allocate_structure(const char* name);
// Release the records a structure or view owns; the store's lists are the caller's business.
void release_elements(Structure* structure);
// A Ref element is stored (+1) or taken out (-1) under its ref_name; other elements do not count.
void count_reference(const StoredBody& body, int delta);
int release_postings(View* view);  // gives the number released

// The open structure's placements in each view (none: every view).
void clear_instance_transforms(View* view);
void collect_instance_transforms(View* view, const char* target);
void redraw_instances(const char* structure, const char* target, const Transform& accumulated, bool draw);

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
bool copy_point_array(ElementBody& body, int32_t count, const Point* points);
void free_element(Element* element);
// Releases the point array a body not stored owns.
void release_points(ElementBody& body);
// Whether every coordinate, size, angle and transform value of the body is a finite number.
bool element_finite(const ElementBody& body);
// Whether the body is an element DRAW ELEMENT would store: a known type, its header in range,
// its sizes and counts allowed, every number finite and its texts ended.
bool element_allowed(const ElementBody& body);
// Tells the program's change handler, if it has one, of a change of an element of the
// structure, its place as it is now.
void tell_change(const Structure& structure, int16_t kind, const Element& element, const ElementBody* before,
                 const ElementBody* after);

// Views.
void compute_view_transform(View* view, Point& corner1, Point& corner2);
// Fills the viewport with its background, framed when the view has a border.
void clear_viewport(View* view);
void redraw_view(View* view);
void draw_structure_in_view(View* view, Structure* structure, bool draw);
void draw_class_in_view(View* view, int16_t element_class, bool draw);

}  // namespace pictor
