// ELEMENT PARTS: what an element explodes into, handed to the program without storing it.
#include "kernel/explode.hpp"
#include "kernel/store.hpp"
#include "qv/pictor_snap.hpp"
#include "store/call.hpp"

namespace pictor {

int32_t element_parts(const ElementBody& element, const std::function<void(const ElementBody&)>& each) {
  const Call call("ELEMENT PARTS");
  if (call.refused()) return 0;
  if (!element_allowed(element)) return report_error("Invalid element specified in ELEMENT PARTS", ""), 0;
  Parts parts;
  if (explode_element(element, parts) != Explosion::parts) return 0;
  for (size_t k = 0; k < parts.size(); ++k)
    if (each) each(parts.body(k));
  return int32_t(parts.size());
}

}  // namespace pictor
