// Structures that place one another, for tests of the work a drawing may ask of a walk.
#pragma once
#include <string>

// The name of a chain's i-th structure: "L0", "L1", ...
std::string level(int i);

// L0 holds a line a pixel's worth long, so that each copy costs little, and each of L1..Ln
// places the one before twice, side by side: Ln asks for 2^n copies of the line. Ln is left
// open.
void references_that_multiply(int n);
