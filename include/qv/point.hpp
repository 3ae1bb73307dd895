/// @file
/// The one type every part of QV shares.
#pragma once
#include <cmath>

/// QV: the point type the libraries share, and the platform (qv::platform) Pictor runs on.
namespace qv {

/// A point of the plane, or a vector: world units in Pictor's drawings and in Sextan, NDC where
/// an operation says so.
struct Point {
  double x;  ///< The abscissa.
  double y;  ///< The ordinate, growing upwards.
};

/// Whether neither coordinate of the point is a NaN or an infinity.
inline bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace qv
