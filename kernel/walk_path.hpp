// The structures a walk through Ref elements is inside. A walk enters a structure only when it
// is not already on the path, so reference cycles are cut where they close.
#pragma once

#include "kernel/store.hpp"

namespace pictor {

class PathStep {
 public:
  explicit PathStep(const Structure* structure) : structure_(structure), outer_(innermost_) {
    entered_ = !on_path(structure);
    if (entered_) innermost_ = this;
  }
  ~PathStep() {
    if (entered_) innermost_ = outer_;
  }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

  // False when the structure was already on the path: the walk must not go in.
  bool entered() const { return entered_; }

  static bool on_path(const Structure* structure) {
    for (const PathStep* step = innermost_; step; step = step->outer_)
      if (step->structure_ == structure) return true;
    return false;
  }

 private:
  const Structure* structure_;
  const PathStep* outer_;
  bool entered_;
  static inline const PathStep* innermost_ = nullptr;
};

}  // namespace pictor
