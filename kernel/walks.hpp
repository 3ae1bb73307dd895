// Where the inquiry walks through the lists of structures, views, posted structures and the
// last pick stand between their calls; each structure keeps its own element walk.
#pragma once
#include <cstdint>

#include "input/pick.hpp"
#include "kernel/store.hpp"
#include "store/walk.hpp"

namespace pictor {

struct Walks {
  Walk<Structure> structures;
  // Its position is the view that the posted-structures walk looked up last.
  Walk<View> views;
  Walk<PostedEntry> posted;
  const View* posted_view = nullptr;  // whose posted list the posted walk goes through
  Walk<PickRecord> picks;
};

}  // namespace pictor
