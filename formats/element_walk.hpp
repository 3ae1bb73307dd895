// The walks every file format writes from: the structures a file holds for one structure,
// each once, and the elements of a structure either as stored or placed where it shows them.
#pragma once
#include <functional>
#include <vector>

#include "store/extent.hpp"
#include "kernel/store.hpp"

namespace pictor {

// root and every structure it reaches through references, each once, each after those it
// refers to and root last. A reference that closes a cycle leads back to a structure later
// in the order. False (logged as "Structure referenced in <operation> does not exist") when a
// reference names no structure. Iterative, so a long chain of references cannot exhaust the
// stack.
bool structures_reached(Structure* root, const char* operation, std::vector<const Structure*>& order);

// Each element of the structure: geometry, then notes, then references, each class in the
// order of its adding.
void for_each_element(const Structure& structure, const std::function<void(const ElementBody&)>& visit);

// Each element the structure shows in the classes shown (indexed by ElementClass), through
// its references to visible structures and placed by them, as the screen walks it; placement
// nullptr is the structure as stored. References themselves are not visited. A placed body's
// point array lasts until the next visit. The structure's own elements are all visited; what
// references multiply is cut, with the screen's logged line, where it reaches the redraw's
// budget, and then the walk gives false.
bool for_each_placed_element(const Structure& structure, const uint8_t shown[3], const Transform* placement,
                             const std::function<void(const ElementBody&)>& visit);

// The larger side of a drawing's extents, or the width of a new view's window when they are
// empty or flat: the width a whole-drawing export takes its screen to show.
double drawing_size(const Box& extents);

}  // namespace pictor
