// The basic operations: line coefficients and back, distances, side tests, the angle
// bisector and the quadratic solver. They keep their long-standing conventions exactly.
#include <cmath>
#include <limits>

#include "geometry/exact.hpp"

namespace sextan {

void line_coefficients(const Point& p, const Point& q, double& a, double& b, double& c) {
  a = q.y - p.y;
  b = p.x - q.x;
  c = p.y * q.x - q.y * p.x;
}

void line_from_coefficients(double a, double b, double c, Point& p, Point& q) {
  // A vertical line comes back very steep: its B is floored, never zero. An equation of no
  // line (A = B = 0) has no points.
  const double fb = a == 0 && b == 0 ? std::numeric_limits<double>::quiet_NaN() : exact::floored(b, std::abs(a));
  const double far = FAR_ABSCISSA;
  p = {-FAR_ABSCISSA, (a * far - c) / fb};
  q = {FAR_ABSCISSA, (-a * far - c) / fb};
}

double distance_point_to_point(const Point& p, const Point& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

double distance_point_to_equation(const Point& p, double a, double b, double c) {
  // Positive above a line that is not near vertical, whichever way round it was given.
  const double sigma = b >= EPS * std::abs(a) ? 1 : -1;
  const double n = std::sqrt(a * a + b * b);
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  return (a * p.x + b * p.y + c) / (sigma * n);
}

namespace {

// p in coordinates about q, where the line through q has no constant.
Point from(const Point& q, const Point& p) { return {p.x - q.x, p.y - q.y}; }

}  // namespace

double distance_point_to_line(const Point& p, const Point& q1, const Point& q2) {
  return distance_point_to_equation(from(q1, p), q2.y - q1.y, q1.x - q2.x, 0);
}

int16_t side_of_equation(const Point& p, double a, double b, double c) {
  if (exact::near_zero(b, std::abs(a))) {
    // Vertical at x0 = -c/a: +1 left of it. With a = 0, x0 is the infinity of that quotient.
    const double v = a * p.x + c;
    const bool left = a > 0 ? v < 0 : a < 0 ? v > 0 : (c < 0) != std::signbit(a) && c != 0;
    return left ? 1 : -1;
  }
  const double sigma = a * b > 0 ? 1 : -1;  // the slope -a/b is negative
  return (a * p.x + b * p.y + c) * sigma >= 0 ? 1 : -1;
}

int16_t side_of_line(const Point& p, const Point& q1, const Point& q2) {
  return side_of_equation(from(q1, p), q2.y - q1.y, q1.x - q2.x, 0);
}

void angle_bisector(double a1, double b1, double c1, double a2, double b2, double c2, const Point& g,
                    const Point& h, double& a, double& b, double& c) {
  const double w1 = std::sqrt(a1 * a1 + b1 * b1);
  const double w2 = std::sqrt(a2 * a2 + b2 * b2);
  const double fb1 = exact::floored(b1, std::abs(a1)), fb2 = exact::floored(b2, std::abs(a2));
  const int s1 = side_of_equation(h, a1, fb1, c1);
  const int s2 = side_of_equation(g, a2, fb2, c2);
  const int count = (s2 == 1) + (s1 == 1) + (a2 * fb2 > 0) + (a1 * fb1 > 0);
  const double k = count % 2 == 1 ? 1 : -1;
  a = k * a2 * w1 + a1 * w2;
  b = k * fb2 * w1 + fb1 * w2;
  c = k * c2 * w1 + c1 * w2;
}

int16_t solve_quadratic(double a, double b, double c, double& r1, double& r2) {
  double t1, t2;
  // A leading coefficient is negligible only beside a B that puts the far root beyond the
  // doubles: scaling the equation or its unknown never changes which roots it has.
  const double lead = std::isfinite(b / a) ? a : 0.0;
  if (!exact::roots(lead, b, c, t1, t2)) return 0;
  if (!exact::fits(t1) || !exact::fits(t2)) return 0;
  r1 = t1;
  r2 = t2;
  return 1;
}

double zero_distance() { return 0.0; }

}  // namespace sextan
