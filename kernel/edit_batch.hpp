// A batch of changes to one structure's stored elements: each is made in the store at once and
// told to the change handler, and the screen follows once, when the batch ends: what they
// take away is erased together, what they leave is drawn together, and what the erasing cut is
// repaired once.
#pragma once
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "kernel/store.hpp"

namespace pictor {

class EditBatch {
 public:
  explicit EditBatch(Structure& structure) : s_(structure) {}
  ~EditBatch();
  EditBatch(const EditBatch&) = delete;
  EditBatch& operator=(const EditBatch&) = delete;

  // Takes the element out of its list.
  void remove(Element* element);
  // Stores a copy of the body (its points copied) before `before` in the class list of its type
  // (nullptr: at the end), with the order number `order` (0: the next one at the end); false
  // when it cannot be allocated (logged). A structure that stores nothing only draws it.
  bool insert(const ElementBody& body, Element* before = nullptr, uint32_t order = 0);
  // Puts a copy of the body in the element's place; false when it cannot be allocated.
  bool replace(Element* element, const ElementBody& body);
  Structure& structure() { return s_; }

 private:
  void link(Element* e, int16_t element_class, Element* before, uint32_t order);
  void unlink(Element* e);
  void retire(Element* e);

  Structure& s_;
  std::vector<Element*> retired_;           // taken out, released once they are erased
  std::vector<const Element*> shown_;       // those of them that were on the screen
  std::unordered_set<Element*> fresh_;      // stored by this batch, not yet on the screen
  std::vector<Element*> fresh_order_;       // the same, as they were stored (some since taken out)
  std::deque<ElementBody> drawn_only_;      // for a structure that stores nothing
  std::deque<std::vector<Point>> drawn_only_points_;
  bool references_changed_ = false;
};

// The element of the class list at that order that holds the id, or nullptr.
Element* element_at(Structure& structure, int16_t element_class, int32_t id, uint32_t order);
// The structure's elements whose id is one of ids, in the drawing order (class, then list).
std::vector<Element*> elements_with_ids(Structure& structure, int32_t count, const int32_t* ids);

}  // namespace pictor
