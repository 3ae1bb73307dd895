// The structures a walk through Ref elements is inside. A walk enters a structure only when it
// is not already on the path, so reference cycles are cut where they close, and only while the
// path is shorter than MAX_NESTING, so a long chain of references cannot exhaust the stack.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "store/records.hpp"
#include "render/budget.hpp"

namespace pictor {

constexpr size_t MAX_NESTING = 256;

class PathStep {
 public:
  explicit PathStep(const Structure* structure) : entered_(can_enter(structure)) {
    if (entered_) path().push_back(structure);
    else if (structure && path().size() >= MAX_NESTING) tell_nesting_cut(structure->name);
  }
  ~PathStep() {
    if (entered_) path().pop_back();
  }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

  // False when the structure was already on the path or the path is as deep as it may go:
  // the walk must not go in.
  bool entered() const { return entered_; }

  // Whether a step into the structure from where the walk stands would enter it.
  static bool can_enter(const Structure* structure) {
    const auto& steps = path();
    return steps.size() < MAX_NESTING && std::find(steps.begin(), steps.end(), structure) == steps.end();
  }

 private:
  // One path per thread: a walk runs in one thread, for that thread's instance, and two
  // threads walking at once must not step on each other's path.
  static std::vector<const Structure*>& path() {
    thread_local std::vector<const Structure*> steps;
    return steps;
  }
  bool entered_;
};

}  // namespace pictor
