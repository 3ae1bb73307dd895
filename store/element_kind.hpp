// What a kind of element is, for every part of Pictor that treats each kind alike: one
// descriptor a kind, each in its own file of kinds/, found by the element's type.
#pragma once
#include <cstdint>
#include <cstdio>

#include "qv/pictor_types.hpp"
#include "store/extent.hpp"

namespace pictor {

struct ElementKind {
  const char* name;  // as the dump names it
  int16_t element_class;
  // Whether every coordinate, size, angle and transform value is a finite number.
  bool (*finite)(const ElementBody& body);
  // Whether DRAW ELEMENT takes the payload as it is, its numbers aside.
  bool (*valid)(const ElementBody& body);
  // What it draws, in world units of its structure.
  Extent (*extent)(const ElementBody& body);
  // Draws it in the current view: in its own colours when normal, else in the background's.
  void (*draw)(ElementBody& body, bool normal);
  // Whether all it draws is chords of one style, which may reach the device gathered.
  bool (*only_chords)(const ElementBody& body);
  // Whether the chords it is cut into in the current view may come inside the box; false only
  // where none can. Unset where its extent is the finest test there is.
  bool (*may_meet)(const ElementBody& body, const Box& box) = nullptr;
  // Whether the pick under way hits it; blink: a hit is to blink.
  bool (*hit)(const ElementBody& body, bool blink);
  // Places it by m, whose scale and rotation (degrees) are given.
  void (*transform)(ElementBody& body, const Transform& m, double scale, double angle);
  // Its payload's lines in the dump.
  void (*dump)(std::FILE* log, const ElementBody& body);
};

// The kinds in the order of their types (kinds/table.cpp).
constexpr int16_t KIND_COUNT = REF + 1;
extern const ElementKind* const element_kinds[];

// The kind of the elements of that type; nullptr for a type that no kind has.
inline const ElementKind* element_kind(int16_t type) {
  return type >= 0 && type < KIND_COUNT ? element_kinds[type] : nullptr;
}

inline int16_t class_of_type(int16_t type) {
  const ElementKind* kind = element_kind(type);
  return kind ? kind->element_class : int16_t{CLASS_GEOMETRY};
}

}  // namespace pictor
