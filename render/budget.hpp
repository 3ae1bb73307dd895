// The work one drawing operation (a redraw, an element drawn where it shows, a pick, a walk
// of placements) may do through references, so that a drawing whose references multiply
// cannot hold the program: each placed element and each placement reached spends one.
#pragma once
#include <cstdint>

namespace pictor {

constexpr uint64_t PLACEMENT_BUDGET = uint64_t{1} << 20;

// The budget of the operations that begin from now on, PLACEMENT_BUDGET unless a test that
// needs a small one sets it.
void set_placement_budget(uint64_t budget);

// Lives for one drawing operation; nested ones share the outermost one's budget.
class DrawingPass {
 public:
  DrawingPass();
  ~DrawingPass();
  DrawingPass(const DrawingPass&) = delete;
  DrawingPass& operator=(const DrawingPass&) = delete;
};

// False once the operation's budget is used up; the first refusal is logged. Outside every
// operation nothing is counted.
bool spend_placement();
// A walk did not enter the structure because it lies deeper than the nesting limit; logged once
// an operation.
void tell_nesting_cut(const char* structure);

}  // namespace pictor
