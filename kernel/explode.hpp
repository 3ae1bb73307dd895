// Elements broken into their parts: a reference into what it places, a polyline or a
// rectangle into lines and arcs.
#pragma once
#include <vector>

#include "qv/pictor_types.hpp"

namespace pictor {

// Element bodies, each with its own copy of its points.
class Parts {
 public:
  void add(const ElementBody& body, std::vector<Point> points = {});
  size_t size() const { return bodies_.size(); }
  // The body, its point array (if it has one) the one kept here.
  ElementBody body(size_t k);

 private:
  std::vector<ElementBody> bodies_;
  std::vector<std::vector<Point>> points_;
};

enum class Explosion { none, parts, not_similar, not_finite };

// Adds the parts of the body to `parts`: none for a kind that has no parts and for a reference
// to a structure that does not exist; not_similar for a reference placed so that its elements
// cannot be carried exactly, not_finite for one that places them out of range.
Explosion explode_element(const ElementBody& body, Parts& parts);

}  // namespace pictor
