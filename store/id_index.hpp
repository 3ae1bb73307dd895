// The id index of a structure: each id's elements found without a walk of its lists. A table
// of chains through the elements' own same_id links, so that an element costs the index one
// link and its share of the table, nothing allocated on its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pictor {

struct Element;

class IdIndex {
 public:
  void add(Element* element);
  // Takes every element whose id lies in first..last out of the index and appends it to out:
  // id by id when the range is shorter than the index holds elements, else by a look at each.
  void take(int32_t first, int32_t last, std::vector<Element*>& out);
  // Appends the elements that hold the id to out, newest first; the index keeps them.
  void find(int32_t id, std::vector<Element*>& out) const;
  // Takes one element out of the index.
  void remove(const Element* element);
  void clear();
  size_t size() const { return count_; }

 private:
  size_t bucket_of(int32_t id) const;
  // Unlinks the elements of one chain that the test picks, in chain order.
  template <class Picks>
  void take_from(Element*& chain, Picks picks, std::vector<Element*>& out);
  void grow();

  std::unique_ptr<Element*[]> buckets_;
  int bits_ = 0;  // the table holds 2^bits_ chains, none while it is empty
  size_t count_ = 0;
};

}  // namespace pictor
