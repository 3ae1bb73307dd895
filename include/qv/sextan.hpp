/// @file
/// Sextan: stateless constructions of points, lines and circles in the plane.
#pragma once

#include <cstdint>

#include "qv/point.hpp"

/// Sextan's constructions. Lines are given by two distinct points, circles by a centre and a
/// radius, in any one unit. Results go to the output arguments; a function that returns
/// `int16_t` gives 1 on success and 0 when there is no solution (or it would not be finite),
/// and then leaves its outputs as they were unless it says otherwise. Where a construction has
/// two solutions, a reference point chooses: the solution nearer `ref` (the library's first one
/// on a tie). Angles are in degrees, counter-clockwise from the x axis. Nothing is logged and
/// nothing is kept between calls.
namespace sextan {

using qv::Point;

/// A coefficient, difference or leading factor whose magnitude is at most EPS is near zero.
inline constexpr double EPS = 0.001;
/// Replaces a near-zero value where a function floors it: 0.001 as a float holds it, slightly
/// above EPS on purpose.
inline constexpr double FLOOR_VALUE = 0.0010000000474974513;
/// The abscissas (±) of the two points that stand for a line given by its equation.
inline constexpr double FAR_ABSCISSA = 999999.0;
/// Degrees in a full turn.
inline constexpr double FULL_TURN = 360.0;
/// Degrees to radians, as the library has always converted them (not exactly pi/180).
inline constexpr double DEGREE_FACTOR = 0.0174532;
/// The divisor that stands for a near-zero A when an offset line is solved for x: 0.1 as a
/// float holds it.
inline constexpr double DIVISOR_FLOOR = 0.10000000149011612;

/// The equation A·x + B·y + C = 0 of the line through p and q, unnormalised.
void line_coefficients(const Point& p, const Point& q, double& a, double& b, double& c);
/// Two points of the line A·x + B·y + C = 0, at x = -FAR_ABSCISSA and +FAR_ABSCISSA; a
/// vertical line (B = 0) comes back very steep, as B is floored to FLOOR_VALUE.
void line_from_coefficients(double a, double b, double c, Point& p, Point& q);
/// The distance from p to q.
double distance_point_to_point(const Point& p, const Point& q);
/// The signed distance from p to the line A·x + B·y + C = 0: positive above a line that is not
/// near vertical (B >= EPS), whichever way round it was given; NaN when A and B are both 0.
double distance_point_to_equation(const Point& p, double a, double b, double c);
/// The signed distance from p to the line through q1 and q2 (see distance_point_to_equation).
double distance_point_to_line(const Point& p, const Point& q1, const Point& q2);
/// Which side of the line A·x + B·y + C = 0 p lies on: +1 or -1. For a near-vertical line
/// (|B| <= EPS) +1 is its left; otherwise +1 is where (A·x + B·y + C)·s >= 0, s being +1 when
/// A·B > 0 (a falling line) and -1 otherwise.
int16_t side_of_equation(const Point& p, double a, double b, double c);
/// side_of_equation for the line through q1 and q2.
int16_t side_of_line(const Point& p, const Point& q1, const Point& q2);
/// The bisector A·x + B·y + C = 0 of one angle between lines 1 and 2 (given by their
/// equations): the angle that holds g (on line 1) and h (on line 2).
void angle_bisector(double a1, double b1, double c1, double a2, double b2, double c2, const Point& g,
                    const Point& h, double& a, double& b, double& c);
/// The real roots of A·t² + B·t + C = 0, in a numerically stable form; with |A| <= EPS the
/// equation is taken as linear and its root comes back twice. 0 without a real root.
int16_t solve_quadratic(double a, double b, double c, double& r1, double& r2);
/// Always 0.0; kept in the interface, though nothing in the library calls it.
double zero_distance();

/// The parallel to the line p1 -> p2 at distance d on its right (on its left for negative d):
/// o1 and o2 are p1 and p2 moved across.
void parallel_line(const Point& p1, const Point& p2, double d, Point& o1, Point& o2);
/// The foot f of the perpendicular from p to the line through q1 and q2.
void perpendicular_point(const Point& p, const Point& q1, const Point& q2, Point& f);
/// The tangent from p to the circle (c, r), as its point of tangency t: of the two tangents the
/// one whose line runs nearer ref; t = p when p lies on the circle; 0 when p is inside it. A
/// negative r is taken as its absolute value.
int16_t line_tangent_to_arc(const Point& p, const Point& c, double r, const Point& ref, Point& t);
/// A line tangent to the circles (c1, r1) and (c2, r2), as its points of tangency t1 and t2: of
/// the (up to four) outer and inner tangents, the one that runs nearest ref1 and ref2 together;
/// 0 when the centres coincide or no tangent exists. Negative radii are taken as their absolute
/// values.
int16_t line_tangent_to_two_arcs(const Point& c1, double r1, const Point& c2, double r2,
                                 const Point& ref1, const Point& ref2, Point& t1, Point& t2);

/// The circle through p1, p2 and p3; 0 when they are collinear or two coincide.
int16_t circle_through_three_points(const Point& p1, const Point& p2, const Point& p3,
                                    Point& centre, double& radius);
/// The centre of a circle of radius r tangent to the line through l1 and l2 and through p, on
/// p's side of the line: of the two, the one nearer ref; 0 when p is farther than 2r from it.
int16_t circle_tangent_line_point(const Point& l1, const Point& l2, const Point& p, double r,
                                  const Point& ref, Point& centre);
/// A circle tangent to the line through l1 and l2 and through p1 and p2: of the two, the one
/// whose centre is nearer ref; 0 when there is none (the points on opposite sides of the line,
/// or one point twice).
int16_t circle_tangent_line_two_points(const Point& l1, const Point& l2, const Point& p1,
                                       const Point& p2, const Point& ref, Point& centre,
                                       double& radius);
/// The centre of the circle of radius r tangent to two lines, in the angle between them that
/// holds `side`; 0 when the lines are parallel.
int16_t circle_tangent_two_lines(const Point& l1a, const Point& l1b, const Point& l2a,
                                 const Point& l2b, double r, const Point& side, Point& centre);
/// A circle tangent to two lines and through p, in the angle that holds p: of the two, the one
/// whose centre is nearer ref; 0 when there is none.
int16_t circle_tangent_two_lines_point(const Point& l1a, const Point& l1b, const Point& l2a,
                                       const Point& l2b, const Point& p, const Point& ref,
                                       Point& centre, double& radius);
/// The circle inscribed in the triangle p, q, r; 0 when the vertices are collinear.
int16_t inscribed_circle(const Point& p, const Point& q, const Point& r, Point& centre,
                         double& radius);
/// The centre of a circle of radius r tangent to the circles (c1, r1) and (c2, r2) from outside:
/// of the two, the one nearer ref; 0 when there is none.
int16_t circle_tangent_two_arcs(const Point& c1, double r1, const Point& c2, double r2, double r,
                                const Point& ref, Point& centre);
/// A circle through p tangent to the circles (c1, r1) and (c2, r2) from outside: of the two, the
/// one whose centre is nearer ref; 0 when there is none.
int16_t circle_tangent_two_arcs_point(const Point& c1, double r1, const Point& c2, double r2,
                                      const Point& p, const Point& ref, Point& centre,
                                      double& radius);
/// The centre of a circle of radius r tangent to the line through l1 and l2, on the side of it
/// that holds `side`, and to the circle (c, big_r) from outside: of the two, the one nearer
/// `side`; 0 when there is none.
int16_t circle_tangent_arc_line(const Point& c, double big_r, const Point& l1, const Point& l2,
                                double r, const Point& side, Point& centre);

/// Where the line through p1 and p2 meets the line through q1 and q2; 0, with out set to
/// (0, 0), when they are parallel.
int16_t intersect_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                        Point& out);
/// Where the line through p and q meets the circle (c, r): of the two points, the one nearer
/// ref; 0 when they do not meet. A negative r is taken as its absolute value.
int16_t intersect_line_arc(const Point& c, double r, const Point& p, const Point& q,
                           const Point& ref, Point& out);
/// Where the circles (c1, r1) and (c2, r2) meet: of the two points, the one nearer ref; 0 when
/// they do not meet (or are concentric). Negative radii are taken as their absolute values.
int16_t intersect_arcs(const Point& c1, double r1, const Point& c2, double r2, const Point& ref,
                       Point& out);
/// The point of the circle (c, r) at `angle` degrees (for a negative r, the point opposite it).
void point_around_arc(const Point& c, double r, double angle, Point& out);
/// The point at distance dist from the end of the line p1 -> p2 nearer ref, in the direction
/// p1 -> p2 (backwards for a negative dist).
void point_along_line(const Point& p1, const Point& p2, double dist, const Point& ref, Point& out);
/// The midpoint of p and q.
void midpoint(const Point& p, const Point& q, Point& out);
/// The point at distance d from p along the slope m (rightwards for positive d).
void point_at_slope(const Point& p, double m, double d, Point& out);
/// The point at distance d from p in the direction `angle` degrees.
void point_at_angle(const Point& p, double angle, double d, Point& out);
/// The vertex where two lines meet and the point at distance d from it across the bisector of
/// the angle that holds l1a and l2a (along the other bisector); 0 when the lines are parallel.
int16_t bisector_offset_point(const Point& l1a, const Point& l1b, const Point& l2a,
                              const Point& l2b, double d, Point& vertex, Point& out);

}  // namespace sextan
