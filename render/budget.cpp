// The budget of a drawing operation and the lines it logs when the budget or the nesting
// limit cuts it.
#include "render/budget.hpp"

#include <atomic>

#include "render/render.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

std::atomic<uint64_t> budget{PLACEMENT_BUDGET};

}  // namespace

void set_placement_budget(uint64_t placements) { budget = placements; }

DrawingPass::DrawingPass() {
  RendererState& r = renderer_state();
  if (r.passes++ > 0) return;
  r.placements_left = budget;
  r.budget_told = false;
  r.nesting_told = false;
}

DrawingPass::~DrawingPass() { --renderer_state().passes; }

bool spend_placement() {
  RendererState& r = renderer_state();
  if (r.passes == 0) return true;
  if (r.placements_left > 0) {
    --r.placements_left;
    return true;
  }
  if (!r.budget_told) report_error("Drawing reaches too many placements; the rest of them are left out", "");
  r.budget_told = true;
  return false;
}

void tell_nesting_cut(const char* structure) {
  RendererState& r = renderer_state();
  if (r.nesting_told) return;
  r.nesting_told = true;
  report_error("References nest too deep; the structures below are left out", structure);
}

}  // namespace pictor
