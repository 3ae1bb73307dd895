// What the searches for elements near a point and in a box share: the view they look in, the
// chords an element is drawn with there, and a text's box.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "store/records.hpp"

namespace pictor {

// Makes the view the renderer's current one while it lives; the one before comes back after.
class ViewInUse {
 public:
  explicit ViewInUse(View& view);
  ~ViewInUse();
  ViewInUse(const ViewInUse&) = delete;
  ViewInUse& operator=(const ViewInUse&) = delete;

 private:
  View* previous_;
};

// Hands every chord the element is drawn with in the current view, cut to its window, to
// `chord`, drawing nothing.
void probe_chords(const ElementBody& body, const std::function<void(const Point&, const Point&)>& chord);
// The corners of a text's box in the current view, counter-clockwise from its origin.
std::array<Point, 4> text_box(const ElementBody& text);
// The elements of a visible, pickable structure posted to the view that a search near the area
// (grown by margin) must look at, in drawing order: through its index when it has one.
void search_candidates(Structure& structure, const Box& area, double margin, std::vector<const Element*>& out);
// Whether a search may find the element: its type in the filter, shown and stored.
bool searchable(const View& view, const Element& e, NameSet filter);

}  // namespace pictor
