// The pick index of a structure: its geometry and notes by place, so that a pick in a large
// structure tests only the elements that lie near the pointer, in the order a walk of its
// lists would test them.
#pragma once
#include <vector>

#include "store/records.hpp"

namespace pictor {

// Kept from the first pick that looks into a structure of many elements until its elements are
// released; added and removed elements are entered and taken out as they come and go.
void index_element_added(Structure& structure, const Element* element);
void index_element_removed(Structure& structure, const Element* element);

// The structure's elements that may set a pixel in the area in the current view, their line
// width included, in class and list order; false when the structure is small enough to be
// walked instead.
bool elements_in(Structure& structure, const Box& area, std::vector<const Element*>& out);
// The structure's elements whose extent, as far as it reaches in the current view, may meet the
// window, in class and list order, when the structure spreads so far beyond the window that
// finding them is worth more than a walk; false otherwise. Lines are cut at the window, so their
// width does not count.
bool elements_shown(Structure& structure, const Box& window, std::vector<const Element*>& out);
// The elements of every class that a pick at p with the aperture may hit, in pick order.
bool pick_candidates(Structure& structure, const Point& p, double aperture, std::vector<const Element*>& out);

}  // namespace pictor
