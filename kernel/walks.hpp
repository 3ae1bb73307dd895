// Where the inquiry walks through the lists of structures, views, posted structures and the
// last pick stand between their calls.
#pragma once
#include <cstdint>
#include <vector>

#include "input/pick.hpp"
#include "kernel/store.hpp"

namespace pictor {

// Where a walk stands between its calls. `changes` is the count of its list's changes (for
// a view's postings, the list's stamp) when the position was taken: once the list has
// changed, the position may name a released entry, and the walk ends instead of following it.
template <class Entry>
struct Walk {
  Entry* position = nullptr;
  bool started = false;
  uint32_t changes = 0;

  void begin_at(Entry* head, uint32_t list_changes) {
    position = head;
    changes = list_changes;
  }
};

struct Walks {
  Walk<Structure> structures;
  // Its position is the view that the posted-structures walk looked up last.
  Walk<View> views;
  Walk<PostedEntry> posted;
  const View* posted_view = nullptr;  // whose posted list the posted walk goes through
  Walk<PickRecord> picks;
  // The point array of the element inquire_element gave last: its own copy, so that the
  // caller's entry stays whole whatever happens to the element, until the next one.
  std::vector<Point> element_points;
};

}  // namespace pictor
