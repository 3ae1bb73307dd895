// Elements carried exactly through moves, turns, uniform scales and mirrors, one function per
// kind, and the transforms that make them.
#pragma once
#include <vector>

#include "qv/pictor_types.hpp"

namespace pictor {

// A transform that keeps shapes: x maps to scale · R(angle) · (x mirrored about the x axis
// first when `mirrors`) + the translation.
struct Similarity {
  Transform transform;
  double scale;
  double angle;  // degrees, the direction the x axis is carried to
  bool mirrors;
};

// False when the transform is not a similarity (or not finite, or collapses the plane).
bool as_similarity(const Transform& transform, Similarity& out);
// The cosine and sine of an angle in degrees, exact at the multiples of 90.
void cos_sin_degrees(double degrees, double& c, double& s);

// Carries the body through the similarity. A point array is written to `points`, which the
// body then points at. False for a type that is no element's; whether the result is one (its
// numbers finite, no size become 0) is the caller's to ask.
bool transform_body(ElementBody& body, const Similarity& similarity, std::vector<Point>& points);

}  // namespace pictor
