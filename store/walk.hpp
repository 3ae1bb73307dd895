// Where an inquiry walk through a list stands between its calls.
#pragma once
#include <cstdint>

namespace pictor {

// `changes` is the count of its list's changes (for a view's postings, the list's stamp) when
// the position was taken: once the list has changed, the position may name a released entry,
// and the walk ends instead of following it.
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

}  // namespace pictor
