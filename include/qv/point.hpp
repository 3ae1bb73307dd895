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

/// The cosine and sine of an angle.
struct CosSin {
  double cos;  ///< The cosine.
  double sin;  ///< The sine.
};

/// The cosine and sine of `degrees`, turned to radians by `radians_per_degree` (each library
/// keeps the factor it has always used); exactly 0, 1 or -1 at every multiple of 90 degrees,
/// where the radians could only come close.
inline CosSin cos_sin_of_degrees(double degrees, double radians_per_degree) {
  if (std::isfinite(degrees) && std::fmod(degrees, 90) == 0) {
    static constexpr CosSin QUARTERS[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double quarter = std::fmod(degrees, 360) / 90;  // exact: -3 to 3
    return QUARTERS[static_cast<int>(quarter < 0 ? quarter + 4 : quarter)];
  }
  const double radians = degrees * radians_per_degree;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace qv
