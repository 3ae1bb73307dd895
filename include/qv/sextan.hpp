// Sextan: stateless constructions of points, lines and circles in the plane.
// Lines are pairs of distinct points, circles a centre and a radius; results go to the
// output arguments, and a function that can fail returns 0 when there is no solution.
#pragma once

#include <cstdint>

#include "qv/point.hpp"

namespace sextan {

using qv::Point;

// A coefficient, difference or leading factor whose magnitude is at most EPS is near zero.
inline constexpr double EPS = 0.001;
// Replaces a near-zero value where a function floors it; slightly above EPS on purpose.
inline constexpr float FLOOR_VALUE = 0.001f;
// The abscissas of the two points that stand for a line given by its equation.
inline constexpr float FAR_ABSCISSA = 999999.0f;
inline constexpr double FULL_TURN = 360.0;
// Degrees to radians, as the library has always converted them (not exactly pi/180).
inline constexpr double DEGREE_FACTOR = 0.0174532;
// The divisor that stands for a near-zero A when an offset line is solved for x.
inline constexpr float DIVISOR_FLOOR = 0.1f;

// Basic operations. A line A·x + B·y + C = 0 is kept unnormalised.
void line_coefficients(const Point& p, const Point& q, float& a, float& b, float& c);
void line_from_coefficients(float a, float b, float c, Point& p, Point& q);
double distance_point_to_point(const Point& p, const Point& q);
double distance_point_to_equation(const Point& p, float a, float b, float c);
double distance_point_to_line(const Point& p, const Point& q1, const Point& q2);
int16_t side_of_equation(const Point& p, float a, float b, float c);
int16_t side_of_line(const Point& p, const Point& q1, const Point& q2);
void angle_bisector(float a1, float b1, float c1, float a2, float b2, float c2, const Point& g,
                    const Point& h, float& a, float& b, float& c);
int16_t solve_quadratic(float a, float b, float c, float& r1, float& r2);
double zero_distance();

// Line constructions. Tangents come back as their points of tangency.
void parallel_line(const Point& p1, const Point& p2, float d, Point& o1, Point& o2);
void perpendicular_point(const Point& p, const Point& q1, const Point& q2, Point& f);
int16_t line_tangent_to_arc(const Point& p, const Point& c, float r, const Point& ref, Point& t);
int16_t line_tangent_to_two_arcs(const Point& c1, float r1, const Point& c2, float r2,
                                 const Point& ref1, const Point& ref2, Point& t1, Point& t2);

// Circle constructions.
int16_t circle_through_three_points(const Point& p1, const Point& p2, const Point& p3,
                                    Point& centre, float& radius);
int16_t circle_tangent_line_point(const Point& l1, const Point& l2, const Point& p, float r,
                                  const Point& ref, Point& centre);
int16_t circle_tangent_line_two_points(const Point& l1, const Point& l2, const Point& p1,
                                       const Point& p2, const Point& ref, Point& centre,
                                       float& radius);
int16_t circle_tangent_two_lines(const Point& l1a, const Point& l1b, const Point& l2a,
                                 const Point& l2b, float r, const Point& side, Point& centre);
int16_t circle_tangent_two_lines_point(const Point& l1a, const Point& l1b, const Point& l2a,
                                       const Point& l2b, const Point& p, const Point& ref,
                                       Point& centre, float& radius);
int16_t inscribed_circle(const Point& p, const Point& q, const Point& r, Point& centre,
                         float& radius);
int16_t circle_tangent_two_arcs(const Point& c1, float r1, const Point& c2, float r2, float r,
                                const Point& ref, Point& centre);
int16_t circle_tangent_two_arcs_point(const Point& c1, float r1, const Point& c2, float r2,
                                      const Point& p, const Point& ref, Point& centre,
                                      float& radius);
int16_t circle_tangent_arc_line(const Point& c, float big_r, const Point& l1, const Point& l2,
                                float r, const Point& side, Point& centre);

// Intersections and derived points. Angles are in degrees.
int16_t intersect_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                        Point& out);
int16_t intersect_line_arc(const Point& c, float r, const Point& p, const Point& q,
                           const Point& ref, Point& out);
int16_t intersect_arcs(const Point& c1, float r1, const Point& c2, float r2, const Point& ref,
                       Point& out);
void point_around_arc(const Point& c, float r, float angle, Point& out);
void point_along_line(const Point& p1, const Point& p2, float dist, const Point& ref, Point& out);
void midpoint(const Point& p, const Point& q, Point& out);
void point_at_slope(const Point& p, float m, float d, Point& out);
void point_at_angle(const Point& p, float angle, float d, Point& out);
int16_t bisector_offset_point(const Point& l1a, const Point& l1b, const Point& l2a,
                              const Point& l2b, float d, Point& vertex, Point& out);

}  // namespace sextan
