// Structures that place one another.
#include "support/reference_chains.hpp"

#include <cstdio>

#include "qv/pictor.hpp"

using namespace pictor;

// Builds a chain of structures from the bottom up, each finding the one before by its number.
std::string level(int i) {
  char name[NAME_SIZE];
  std::snprintf(name, sizeof name, "L%d", i);
  return name;
}

void references_that_multiply(int n) {
  open_structure(level(0).c_str());
  draw_line({0, 0}, {0.01, 0});
  // With n = 0 nothing is placed and L0 stays open.
  for (int i = 1; i <= n; ++i) {
    open_structure(level(i).c_str());
    draw_reference(level(i - 1).c_str(), {0, 0}, 0, 1);
    draw_reference(level(i - 1).c_str(), {0.5, 0}, 0, 1);
  }
}
