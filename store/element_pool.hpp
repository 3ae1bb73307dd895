// Element records, many to a block: an element costs no allocation of its own, and elements
// added one after another lie side by side, as a redraw walks them.
#pragma once
#include <vector>

namespace pictor {

class ElementPool {
 public:
  ElementPool() = default;
  ElementPool(const ElementPool&) = delete;
  ElementPool& operator=(const ElementPool&) = delete;
  ~ElementPool();

  // Room for one Element, nullptr when no block can be allocated.
  void* allocate();
  // Gives an Element's room back. A block left empty is released, unless it is the only one
  // with room left: adding and deleting one element again and again then allocates nothing.
  void release(void* record);

 private:
  struct Block;
  Block* block_of(const void* record) const;
  void open(Block* block);
  void close(Block* block);

  std::vector<Block*> blocks_;  // in address order, to find the block of a record
  Block* open_ = nullptr;       // the blocks with room, linked through their own links
};

}  // namespace pictor
