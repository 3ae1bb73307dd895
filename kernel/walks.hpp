// Where the inquiry walks through the lists of structures, views, posted structures and the
// last pick stand between their calls.
#pragma once
#include <cstdint>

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
  Walk<Element> elements;
  const Structure* elements_of = nullptr;  // the structure the element walk goes through
  int16_t element_class = 0;               // the class list its position is in
};

}  // namespace pictor
