// The structures a walk through Ref elements is inside. A walk enters a structure only when it
// is not already on the path, so reference cycles are cut where they close.
#pragma once

#include <algorithm>
#include <vector>

#include "kernel/store.hpp"

namespace pictor {

class PathStep {
 public:
  explicit PathStep(const Structure* structure) : entered_(!on_path(structure)) {
    if (entered_) path().push_back(structure);
  }
  ~PathStep() {
    if (entered_) path().pop_back();
  }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

  // False when the structure was already on the path: the walk must not go in.
  bool entered() const { return entered_; }

  static bool on_path(const Structure* structure) {
    const auto& steps = path();
    return std::find(steps.begin(), steps.end(), structure) != steps.end();
  }

 private:
  static std::vector<const Structure*>& path() {
    static std::vector<const Structure*> steps;
    return steps;
  }
  bool entered_;
};

}  // namespace pictor
