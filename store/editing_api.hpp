// The batch editing calls, found near a point or in a box, changed by id, and the change
// journal that plays changes back.
#pragma once
#include <cstdint>

#include "qv/pictor.hpp"

namespace pictor {

/// An element found near a point (find_elements_near()) or in a box (select_elements()).
struct ElementHit {
  char structure[NAME_SIZE];  ///< The posted structure that holds it.
  int16_t element_class;      ///< Its ElementClass.
  double distance;            ///< From the point to its outline, world units; 0 in a box.
  /// A copy of the element; its point array, if any, is the stored element's: valid until that
  /// element is deleted or changed.
  ElementBody element;
};

/// The elements of a type in `filter` whose drawn outline passes within `aperture` pixels of
/// `point` (world units of the view; a pixel taken as its longer side), in the visible, pickable
/// structures posted to the view and the classes it shows, nearest first and, at the same
/// distance, the one drawn last first. A marker counts as its point, a text as its box (it is
/// found from inside it), a reference as what it places, every other element as the chords it
/// is drawn with in the view, inside the window. The first `room` of them go to `hits`; gives
/// how many there are in all, so that a caller with too little room can ask again. Large
/// structures are searched through their pick index. Refuses "View in FIND ELEMENTS NEAR does
/// not exist", "View in FIND ELEMENTS NEAR is closed", "The point or aperture specified in FIND
/// ELEMENTS NEAR is not valid" (not finite, or a negative aperture) and "Room in FIND ELEMENTS
/// NEAR is missing" (nullptr with room above 0), giving 0.
int32_t find_elements_near(const char* view, const Point& point, double aperture, NameSet filter, ElementHit* hits,
                           int32_t room);
/// The elements of a type in `filter` of the view's visible, pickable posted structures (the
/// classes it shows) that lie wholly inside the box with corners corner1 and corner2 (world
/// units of the view), or with `crossing` those whose outline the box touches as well, in the
/// order they are drawn. Inside means that what it draws lies inside (a marker or a bitmap text
/// as the point it stands on, a stroke text as its box, a reference as the box about what it
/// places); touching means that a chord it is drawn with meets the box (a text's box, a
/// marker's point). What lies outside the view's window is not shown there and does not count. The first `room` go to `hits`; gives how many
/// there are in all. Refuses "View in SELECT ELEMENTS does not exist", "View in SELECT ELEMENTS
/// is closed", "The corners specified in SELECT ELEMENTS are not finite" and "Room in SELECT
/// ELEMENTS is missing", giving 0.
int32_t select_elements(const char* view, const Point& corner1, const Point& corner2, bool crossing, NameSet filter,
                        ElementHit* hits, int32_t room);

/// The transform that moves by offset.
Transform translation(const Point& offset);
/// The transform that turns by angle degrees counter-clockwise about centre; a multiple of 90
/// degrees turns exactly.
Transform rotation_about(const Point& centre, double angle);
/// The transform that scales by factor about base.
Transform scaling_about(const Point& base, double factor);
/// The transform that mirrors about the line through p and q; the identity when p and q are
/// the same point.
Transform mirror_about(const Point& p, const Point& q);

/// Carries every element of the structure whose id is among ids[0..count-1] through the
/// transform, which must move, turn, scale uniformly or mirror, and redraws them; each keeps
/// its id, its kind and its place in the drawing order. Each kind is carried exactly: a mirror
/// flips an arc's sweep and a rectangle's, ellipse's or arrow's angle; a text keeps its letters
/// readable, its box mirrored and its reading direction the one of ±the mirrored baseline
/// nearer to its own; a bitmap text (mode 0) and a marker move with the point they stand on and
/// keep their size on the screen; a stroke text of a mode other than 1 becomes mode 1 once it is
/// turned. Gives how many elements changed. Refuses "Structure in TRANSFORM ELEMENTS does not
/// exist", "Ids in TRANSFORM ELEMENTS are missing", "Transform in TRANSFORM ELEMENTS is not a
/// move, turn, uniform scale or mirror" and "Invalid number specified in TRANSFORM ELEMENTS"
/// (a result that is not finite, or a size that would become 0), changing nothing and giving 0.
int32_t transform_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform);
/// Adds copies of the structure's elements whose id is among ids[0..count-1], carried through
/// the transform as transform_elements() carries them (IDENTITY_TRANSFORM copies them in
/// place), at the end of their class lists in the order of the originals; the copies of the
/// elements with ids[k] take the id first_id + k. Gives how many copies were added. Refuses as
/// transform_elements() does ("... in COPY ELEMENTS"), and "Ids in COPY ELEMENTS would pass the
/// largest id" when first_id + count - 1 does not fit.
int32_t copy_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform,
                      int32_t first_id);
/// Erases and deletes every element of the structure whose id is among ids[0..count-1], in one
/// pass; gives how many. Refuses "Structure in DELETE ELEMENTS does not exist" and "Ids in
/// DELETE ELEMENTS are missing".
int32_t delete_elements(const char* structure, int32_t count, const int32_t* ids);
/// Replaces, for each of bodies[0..count-1], the first element in the drawing order of the
/// structure that holds its id with it, header and all (as draw_element() stores an element),
/// at the same place in its class list, and redraws them; gives how many. Refuses "Structure in
/// REPLACE ELEMENTS does not exist", "Elements in REPLACE ELEMENTS are missing", "Invalid
/// element specified in REPLACE ELEMENTS" (as draw_element() refuses one), "Element in REPLACE
/// ELEMENTS does not exist" (no element holds an id) and "Element in REPLACE ELEMENTS would
/// change its class", changing nothing and giving 0.
int32_t replace_elements(const char* structure, int32_t count, const ElementBody* bodies);
/// Breaks the structure's elements whose id is among ids[0..count-1] into their parts, which
/// take the ids first_id, first_id + 1, ... in order and go at the end of their class lists: a
/// reference into copies of the elements of the structure it places (references inside it stay
/// references), placed as it showed them; a polyline into its segments as lines (and its
/// markers, if it has any); a rectangle into its sides as lines and its rounded corners as
/// arcs. The parts take the header of what they come from (a reference's parts their own), all
/// hollow. Other elements, and references to structures that do not exist, are left as they
/// are. Gives how many parts were made. Refuses "Structure in EXPLODE ELEMENTS does not exist",
/// "Ids in EXPLODE ELEMENTS are missing", "Reference in EXPLODE ELEMENTS is not placed by a
/// move, turn, uniform scale or mirror" and "Ids in EXPLODE ELEMENTS would pass the largest id",
/// changing nothing and giving 0.
int32_t explode_elements(const char* structure, int32_t count, const int32_t* ids, int32_t first_id);

/// What happened to a stored element, as a change handler hears it.
enum ElementChangeKind : int16_t {
  ELEMENT_ADDED = 0,     ///< Stored: `after` is the element.
  ELEMENT_REMOVED = 1,   ///< Deleted: `before` is the element.
  ELEMENT_REPLACED = 2,  ///< Changed in place: `before` was the element, `after` is.
};
/// Where a stored element stands in its class list, for playing a change back: an order number
/// that grows along the list, and the id and order of the element that follows it (next_order
/// 0: none).
struct ElementPlace {
  uint32_t order;       ///< Larger than the orders of the elements before it.
  int32_t next_id;      ///< The id of the element after it, when there is one.
  uint32_t next_order;  ///< The order of the element after it, 0 when it is the last.
};
/// One change of a stored element.
struct ElementChange {
  int16_t kind;               ///< Its ElementChangeKind.
  const char* structure;      ///< The structure's name.
  int16_t element_class;      ///< The ElementClass of the list it is in.
  ElementPlace place;         ///< Where the element stands (stood, for ELEMENT_REMOVED).
  const ElementBody* before;  ///< The element before the change; nullptr for ELEMENT_ADDED.
  const ElementBody* after;   ///< The element after the change; nullptr for ELEMENT_REMOVED.
};
/// A program's own listener of changes (see set_change_handler()).
using ChangeHandler = void (*)(const ElementChange& change, void* context);
/// Calls handler (nullptr: none) with every change of a stored element of the current instance
/// as it is made: each element an operation adds, deletes, empties away or changes, in the order
/// made, the place told as it is at that moment (for a deletion, just before it). Elements
/// released with their structure (delete_structure(), delete_all_structures(),
/// close_graphics()) are not told. The change and its bodies are valid only during the call; a
/// handler must not call Pictor.
void set_change_handler(ChangeHandler handler, void* context = nullptr);
/// Plays changes[0..count-1] back, last first, each undone: what was added is deleted, what was
/// deleted is stored again at its place, what was changed is changed back, each with its id and
/// place as it had them; the screen follows. The store must be as the changes left it (as it is
/// when they are undone in the reverse of the order they were told, and redone in that order).
/// Gives how many were undone; stops at one that does not fit the store, refusing "Element in
/// UNDO ELEMENT CHANGES does not exist" (or "Structure in UNDO ELEMENT CHANGES does not exist").
int32_t undo_element_changes(int32_t count, const ElementChange* changes);
/// Plays changes[0..count-1] again, first first, as they were made, onto the store as their
/// undo left it. Refuses as undo_element_changes() does ("... in REDO ELEMENT CHANGES").
int32_t redo_element_changes(int32_t count, const ElementChange* changes);

}  // namespace pictor
