/// @file
/// Sextan: stateless constructions of points, lines and circles in the plane, and the edits a
/// drawing program makes to segments, arcs and circles (offset, trim, extend, break, fillet,
/// chamfer).
#pragma once

#include <cstdint>
#include <vector>

#include "qv/point.hpp"

/// Sextan's constructions. Lines are given by two distinct points, circles by a centre and a
/// radius, in any one unit. Results go to the output arguments; a function that returns
/// `int16_t` gives 1 on success and 0 when there is no solution (or it would not be finite),
/// and then leaves its outputs as they were unless it says otherwise. Where a construction has
/// two solutions, a reference point chooses: the solution nearer `ref` (the library's first one
/// on a tie). Angles are in degrees, counter-clockwise from the x axis. Nothing is logged and
/// nothing is kept between calls.
///
/// No tolerance has units (see EPS): a figure and the same figure scaled give the same answers
/// scaled. What the coordinates cannot tell apart counts as one: lines, and the vectors between
/// points, within a billionth of a radian of each other are parallel, and a line or circle that
/// misses a circle by at most a billionth of the figure's size (its largest coordinate or
/// radius), or cuts into it by no more than the rounding of its coordinates, touches it: its
/// one point of touching is the answer. The constructions compute about a point of their own
/// figure, so a figure far from the origin (survey coordinates) keeps the precision of its own
/// size; an equation A·x + B·y + C = 0 about the origin, as the basic operations take and give
/// it, holds C only to the precision of a product of two coordinates.
namespace sextan {

using qv::Point;

/// The tolerance of the constructions, relative and without units: it tells a line that is
/// near vertical or near level, or radii that are near equal. One component of a direction
/// counts as zero beside the other when its magnitude is at most EPS times the other's: a
/// line's B beside its A (or A beside B), a difference of x beside the difference of y it goes
/// with (or y beside x), so that the direction lies within about EPS radians (0.057°) of an
/// axis. A difference of radii counts as zero when it is at most EPS times the larger radius.
/// A figure scaled by any factor therefore takes the same branches and gives the same answer
/// scaled. (solve_quadratic() is free of it; the editing calls have their own, see Edge.)
inline constexpr double EPS = 0.001;
/// What a near-zero component is replaced by where a construction floors it, as a share of the
/// same quantity EPS compared it with: a line's B becomes FLOOR_VALUE times |A| (so a vertical
/// line in line_from_coefficients() comes back with slope -1/FLOOR_VALUE, about -1000, in any
/// units). 0.001 as the library has always held it in single precision, slightly above EPS, so
/// that a floored value is never near zero again.
inline constexpr double FLOOR_VALUE = 0.0010000000474974513;
/// The abscissas, -FAR_ABSCISSA and +FAR_ABSCISSA, of the two points line_from_coefficients()
/// gives for a line known by its equation. An equation does not tell the size or place of the
/// figure it came from, so they are fixed, in the drawing's units: the points are on the line at
/// any scale, but far from a figure only when its coordinates are well inside ±FAR_ABSCISSA. Not
/// a tolerance; callers that want points near their figure take them from it.
inline constexpr double FAR_ABSCISSA = 999999.0;
/// Degrees in a full turn.
inline constexpr double FULL_TURN = 360.0;
/// Radians per degree as the library has always converted angles: π/180 (0.0174532925…) cut
/// to six significant digits, so an angle of a degrees turns by a·0.0174532 radians (1e-6 short
/// at 12°, 3e-5 at 360°). Multiples of 90° are exact all the same (qv::cos_sin_of_degrees()).
inline constexpr double DEGREE_FACTOR = 0.0174532;
/// The divisor that stands for a near-zero A when an offset line is solved for x, as a share of
/// |B| (it decides which of two circles comes first, as the tilted line the library has always
/// solved orders them): 0.1 as the library has always held it in single precision.
inline constexpr double DIVISOR_FLOOR = 0.10000000149011612;

/// The equation A·x + B·y + C = 0 of the line through p and q, unnormalised.
void line_coefficients(const Point& p, const Point& q, double& a, double& b, double& c);
/// Two points of the line A·x + B·y + C = 0, at x = -FAR_ABSCISSA and +FAR_ABSCISSA; a line
/// within EPS of vertical (B = 0 among them) comes back very steep, as B is floored to
/// FLOOR_VALUE·|A|. NaNs when A and B are both 0.
void line_from_coefficients(double a, double b, double c, Point& p, Point& q);
/// The distance from p to q.
double distance_point_to_point(const Point& p, const Point& q);
/// The signed distance from p to the line A·x + B·y + C = 0: positive above a line that is not
/// near vertical (|B| > EPS·|A|), whichever way round it was given; NaN when A and B are both 0.
double distance_point_to_equation(const Point& p, double a, double b, double c);
/// The signed distance from p to the line through q1 and q2 (see distance_point_to_equation).
double distance_point_to_line(const Point& p, const Point& q1, const Point& q2);
/// Which side of the line A·x + B·y + C = 0 p lies on: +1 or -1. For a near-vertical line
/// (|B| <= EPS·|A|) +1 is its left; otherwise +1 is where (A·x + B·y + C)·s >= 0, s being +1
/// when A·B > 0 (a falling line) and -1 otherwise.
int16_t side_of_equation(const Point& p, double a, double b, double c);
/// side_of_equation for the line through q1 and q2.
int16_t side_of_line(const Point& p, const Point& q1, const Point& q2);
/// The bisector A·x + B·y + C = 0 of one angle between lines 1 and 2 (given by their
/// equations): the angle that holds g (on line 1) and h (on line 2).
void angle_bisector(double a1, double b1, double c1, double a2, double b2, double c2, const Point& g,
                    const Point& h, double& a, double& b, double& c);
/// The real roots of A·t² + B·t + C = 0, in a numerically stable form, the root of larger
/// magnitude first. With A = 0, or an A so small beside B that the far root -B/A is beyond the
/// doubles, the equation is taken as linear and its root comes back twice; however small A is
/// beside the other coefficients otherwise, both roots come back (0.0005·t² - t + 0.0001 = 0
/// gives 2000 and 0.0001), so the same equation in other units gives the same roots scaled.
/// 0 without a real root.
int16_t solve_quadratic(double a, double b, double c, double& r1, double& r2);
/// Always 0.0; kept in the interface, though nothing in the library calls it.
double zero_distance();

/// The parallel to the line p1 -> p2 at distance d on its right (on its left for negative d):
/// o1 and o2 are p1 and p2 moved across.
void parallel_line(const Point& p1, const Point& p2, double d, Point& o1, Point& o2);
/// The foot f of the perpendicular from p to the line through q1 and q2.
void perpendicular_point(const Point& p, const Point& q1, const Point& q2, Point& f);
/// The tangent from p to the circle (c, r), as its point of tangency t: of the two tangents the
/// one whose line runs nearer ref; t = p when p lies on the circle (within a millionth of the
/// radius); 0 when p is inside it. A negative r is taken as its absolute value.
int16_t line_tangent_to_arc(const Point& p, const Point& c, double r, const Point& ref, Point& t);
/// A line tangent to the circles (c1, r1) and (c2, r2), as its points of tangency t1 and t2: of
/// the (up to four) outer and inner tangents, the one that runs nearest ref1 and ref2 together;
/// 0 when the centres coincide or no tangent exists. Negative radii are taken as their absolute
/// values.
int16_t line_tangent_to_two_arcs(const Point& c1, double r1, const Point& c2, double r2,
                                 const Point& ref1, const Point& ref2, Point& t1, Point& t2);

/// The circle through p1, p2 and p3; 0 when they are collinear (see above) or two coincide.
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
/// (0, 0), when they are parallel (see above).
int16_t intersect_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2,
                        Point& out);
/// Where the line through p and q meets the circle (c, r): of the two points, the one nearer
/// ref; 0 when they do not meet. A line that touches the circle gives its point of touching. A
/// negative r is taken as its absolute value.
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
/// The point of the square grid of that spacing (whole multiples of it on both axes, 0 among
/// them) nearest p. Where the spacing is a decimal of up to 15 places, each coordinate is the
/// double nearest the decimal multiple (a spacing of 0.1 gives 0.3, as 0.3 typed reads, not
/// 3 × 0.1); -0 comes back as 0. 0 for a spacing that is not positive and finite, a p that is
/// not finite or a grid point beyond the doubles.
int16_t nearest_grid_point(const Point& p, double spacing, Point& out);
/// p held horizontal or vertical from `from`, whichever lies nearer p: (p.x, from.y) when p
/// lies at least as far across from `from` as up or down, else (from.x, p.y). Exact.
void ortho_point(const Point& from, const Point& p, Point& out);
/// The point at distance d from p along the slope m (rightwards for positive d).
void point_at_slope(const Point& p, double m, double d, Point& out);
/// The point at distance d from p in the direction `angle` degrees.
void point_at_angle(const Point& p, double angle, double d, Point& out);
/// The vertex where two lines meet and the point at distance d from it across the bisector of
/// the angle that holds l1a and l2a (along the other bisector); 0 when the lines are parallel.
int16_t bisector_offset_point(const Point& l1a, const Point& l1b, const Point& l2a,
                              const Point& l2b, double d, Point& vertex, Point& out);

// Editing: offsets, trim, extend, break, fillet and chamfer.

/// The kinds of Edge.
enum EdgeKind : int16_t {
  EDGE_SEGMENT = 0,  ///< The segment from Edge::a to Edge::b.
  EDGE_CIRCLE = 1,   ///< The whole circle about Edge::centre.
  EDGE_ARC = 2,      ///< The arc about Edge::centre from Edge::start through Edge::sweep.
};

/// A line segment, a circle or an arc: what the editing calls offset, cut, extend and join.
/// A segment runs from a to b, an arc from start through sweep, a circle counter-clockwise
/// from its point at 0 degrees; distances along an edge are measured from there that way.
///
/// The editing calls compute in double precision with degrees of exactly pi/180 radians, about a
/// point of their own figure. Points nearer each other than a billionth of the figure's own size
/// (its lengths, radii and distances, not its coordinates) count as one, and lines within a
/// billionth of a radian of each other as parallel; so a figure scaled, or moved far from the
/// origin (survey coordinates), gives the same answers scaled or moved. Only where that share is
/// below the rounding of the coordinates (some fifty units in their last place) is the
/// rounding the tolerance instead. They return an EditStatus.
struct Edge {
  int16_t kind = EDGE_SEGMENT;  ///< Its EdgeKind.
  Point a{};                    ///< A segment's first end.
  Point b{};                    ///< A segment's second end.
  Point centre{};               ///< The centre of a circle or an arc.
  double radius = 0;            ///< The radius of a circle or an arc, greater than 0.
  double start = 0;             ///< Where an arc starts, degrees from the x axis.
  double sweep = 0;  ///< An arc's extent in degrees: counter-clockwise, clockwise when negative.
};

/// The segment from a to b.
inline Edge segment_edge(const Point& a, const Point& b) {
  return {EDGE_SEGMENT, a, b, {}, 0, 0, 0};
}
/// The circle about centre.
inline Edge circle_edge(const Point& centre, double radius) {
  return {EDGE_CIRCLE, {}, {}, centre, radius, 0, 0};
}
/// The arc about centre from start through sweep degrees.
inline Edge arc_edge(const Point& centre, double radius, double start, double sweep) {
  return {EDGE_ARC, {}, {}, centre, radius, start, sweep};
}

/// What an editing call answers: OK, or why it has no result (its outputs then stay as they
/// were).
enum class EditStatus : int16_t {
  OK,             ///< Done: the outputs hold the result.
  INVALID,        ///< Input no edit takes: a number that is not finite, a segment of two equal
                  ///< ends, a radius, sweep or distance out of range, a side point on the
                  ///< element, an element of the wrong kind, or numbers so large that the
                  ///< result would not be finite.
  PARALLEL,       ///< The lines are parallel.
  TOO_LARGE,      ///< The distance or radius is too large for these elements.
  NO_SOLUTION,    ///< No such construction joins these elements: they are too far apart for it.
  NOTHING_THERE,  ///< No cutting or boundary element meets the element where it was asked.
};

/// The parallel to the segment p1 -> p2 at distance d (> 0) on the side of `side`: o1 and o2
/// are p1 and p2 moved across. INVALID when `side` lies on the line.
EditStatus offset_line(const Point& p1, const Point& p2, double d, const Point& side, Point& o1,
                       Point& o2);
/// The radius of the circle (or arc, whose angles stay) concentric with (centre, r) at distance
/// d (> 0) on the side of `side`: r + d outside, r - d inside, TOO_LARGE when nothing would be
/// left inside. INVALID when `side` lies on the circle.
EditStatus offset_arc(const Point& centre, double r, double d, const Point& side, double& radius);
/// The polyline (closed: the polygon) at distance d (> 0) from `points` on the side of `side`,
/// as seen from the segment nearest it (from the two that meet there, where the nearest point
/// is a corner): each segment moved across, corners where the moved segments, extended, meet;
/// a corner that turns straight back gets both moved ends. Repeated points count once.
/// TOO_LARGE when a segment would come out reversed (an inner offset beyond half the width);
/// INVALID with fewer than 2 distinct points (3 closed) or `side` on the nearest segment.
EditStatus offset_polyline(const std::vector<Point>& points, bool closed, double d,
                           const Point& side, std::vector<Point>& out);

/// A rectangle as Pictor's RECT element holds one.
struct Rectangle {
  Point centre{};            ///< The centre.
  double length = 0;         ///< Along its own x axis, greater than 0.
  double width = 0;          ///< Along its own y axis, greater than 0.
  double corner_radius = 0;  ///< 0 for square corners.
  double angle = 0;          ///< Degrees counter-clockwise.
};
/// The rectangle at distance d (> 0) from r on the side of `side`, with r's centre and angle:
/// outside, length and width 2d longer and a rounded corner's radius d larger (square corners
/// stay square: the sides, extended, meet); inside, length and width 2d shorter and the radius
/// d smaller, down to 0. TOO_LARGE when nothing would be left inside; INVALID for a length or
/// width not above 0, a negative radius, or `side` on the outline.
EditStatus offset_rectangle(const Rectangle& r, double d, const Point& side, Rectangle& out);

/// The distances along e (see Edge) to where the other edges, as far as they reach, meet the
/// line or circle e lies on: sorted, each meeting once. For a segment they run below 0 and
/// beyond its length where the meetings lie beyond its ends; for an arc or a circle they lie
/// in [0, one turn). A meeting at a tangent counts; overlapping edges do not meet. None for an
/// edge the calls do not take (see EditStatus::INVALID), and such others are passed over.
std::vector<double> edge_crossings(const Edge& e, const std::vector<Edge>& others);
/// The point at distance s along the line or circle of e, from its start (see Edge); NaNs for an
/// edge the calls do not take.
Point edge_point(const Edge& e, double s);

/// Trim: the piece of e between the two crossings of the cutters around `pick` (or from the
/// crossing to e's end) removed; `kept` gets what is left (one or two edges; a circle needs two
/// crossings and becomes an arc). Crossings at e's own ends do not cut. NOTHING_THERE when no
/// crossing bounds the piece at `pick`.
EditStatus trim_edge(const Edge& e, const std::vector<Edge>& cutters, const Point& pick,
                     std::vector<Edge>& kept);
/// Extend: the end of a segment or arc nearer `pick` carried along its line or circle to the
/// nearest boundary it meets beyond that end. NOTHING_THERE when it meets none; INVALID for a
/// circle, which has no end.
EditStatus extend_edge(const Edge& e, const std::vector<Edge>& boundaries, const Point& pick,
                       Edge& out);
/// Break: the part of e between p1 and p2 (each taken at its nearest point of e) removed;
/// `left` gets the one or two edges left, none when the points span it all. For a circle the
/// part counter-clockwise from p1 to p2 goes and an arc stays; INVALID when p1 and p2 meet it at
/// one point. NOTHING_THERE when both points lie at or beyond the same end.
EditStatus break_edge(const Edge& e, const Point& p1, const Point& p2, std::vector<Edge>& left);

/// Trim of a polyline (closed: a polygon), as trim_edge along the chain of its segments from its
/// first point: `kept` gets the open polylines left (a polygon needs two crossings and becomes
/// one). Repeated points count once; INVALID with fewer than 2 distinct points (3 closed).
EditStatus trim_polyline(const std::vector<Point>& points, bool closed,
                         const std::vector<Edge>& cutters, const Point& pick,
                         std::vector<std::vector<Point>>& kept);
/// Break of a polyline (closed: a polygon), as break_edge along the chain of its segments: of a
/// polygon, the part from p1 onwards in the order of its points to p2 goes.
EditStatus break_polyline(const std::vector<Point>& points, bool closed, const Point& p1,
                          const Point& p2, std::vector<std::vector<Point>>& left);

/// A corner made between two edges: the edge that joins them and both cut or carried to it.
struct Corner {
  Edge join;          ///< A fillet's arc (counter-clockwise; radius 0 for a closed corner) or a
                      ///< chamfer's segment (from at_first to at_second).
  Point at_first{};   ///< Where the join meets the first edge: a tangent point for a fillet.
  Point at_second{};  ///< Where the join meets the second edge.
  Edge first;         ///< The first edge ending at at_first; a circle stays whole.
  Edge second;        ///< The second edge ending at at_second; a circle stays whole.
};

/// Fillet: the arc of radius r (>= 0) tangent to two edges (segments, arcs, circles), in the
/// corner the picks choose: on the side of each edge's line or circle where the pick on the
/// other lies (touching a circle from outside, or from inside where that side is its inside),
/// the nearest such to the picks, the shorter way round between its tangent points. Each edge
/// is cut or carried to its tangent point, keeping its part that runs on from the arc. With
/// r = 0 the corner is closed: both edges cut or carried to where they meet (of two meetings,
/// the one nearer the picks), keeping the parts that hold the picks. PARALLEL for parallel
/// segments; TOO_LARGE when no arc of that radius fits the corner or it would take all of an
/// edge; NO_SOLUTION when the edges are too far apart for that radius.
EditStatus fillet_edges(const Edge& first, const Point& pick1, const Edge& second,
                        const Point& pick2, double r, Corner& out);
/// Chamfer: the segment joining two segments at distances d1 and d2 (>= 0) from where their
/// lines meet, on the sides that hold the picks; both segments cut or carried to it. PARALLEL
/// for parallel segments; TOO_LARGE when a distance reaches beyond a segment's far end;
/// INVALID when an edge is not a segment.
EditStatus chamfer_edges(const Edge& first, const Point& pick1, const Edge& second,
                         const Point& pick2, double d1, double d2, Corner& out);

// Measures: lengths, areas and angles, in the drawing's units and in degrees of exactly pi/180
// radians.

/// The direction from p to q, degrees counter-clockwise from the x axis in [0, 360); 0 when
/// they coincide.
double direction_of(const Point& p, const Point& q);
/// The angle at `vertex` between the rays to p and to q, 0 to 180 degrees; NaN when p or q is
/// the vertex.
double angle_at_vertex(const Point& vertex, const Point& p, const Point& q);
/// The smaller angle between the line through p1 and p2 and the line through q1 and q2, 0 to 90
/// degrees (the other is 180 less it); NaN when a line's two points coincide.
double angle_between_lines(const Point& p1, const Point& p2, const Point& q1, const Point& q2);
/// The length of the polyline through `points` (closed: the last joined to the first too).
double polyline_length(const std::vector<Point>& points, bool closed);
/// The area the polygon of `points` encloses (the last joined to the first), whichever way round
/// it runs; for one that crosses itself, the loops that turn the other way are subtracted. 0 with
/// fewer than 3 points.
double polygon_area(const std::vector<Point>& points);
/// The length of an edge: a segment's, a circle's circumference, an arc's along it (a sweep
/// beyond a full turn counts once).
double edge_length(const Edge& e);
/// The area of a circle of radius r.
double circle_area(double r);
/// The area a rectangle encloses, rounded corners counted; NaN when the corner radius is more
/// than half the shorter side (the outline then crosses itself).
double rectangle_area(const Rectangle& r);
/// The length of a rectangle's outline, rounded corners counted; NaN as for rectangle_area().
double rectangle_perimeter(const Rectangle& r);

}  // namespace sextan
