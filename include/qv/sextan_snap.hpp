/// @file
/// Object snaps: the points of segments, circles and arcs that a cursor near them may take.
#pragma once
#include <cstdint>
#include <vector>

#include "qv/sextan.hpp"

namespace sextan {

/// The kinds of point a snap finds; of two at the same distance, the earlier kind wins.
enum SnapKind : int16_t {
  SNAP_ENDPOINT = 0,       ///< An end of a segment or an arc, or a lone point.
  SNAP_INTERSECTION = 1,   ///< Where two edges meet.
  SNAP_MIDPOINT = 2,       ///< The middle of a segment or an arc.
  SNAP_CENTRE = 3,         ///< The centre of a circle or an arc.
  SNAP_QUADRANT = 4,       ///< A point of a circle or an arc at 0, 90, 180 or 270 degrees.
  SNAP_PERPENDICULAR = 5,  ///< The foot of a perpendicular from the last point.
  SNAP_TANGENT = 6,        ///< Where a tangent from the last point touches a circle or an arc.
  SNAP_NEAREST = 7,        ///< The point of an edge nearest the cursor.
  SNAP_KIND_COUNT = 8,
};

/// A set of SnapKind values: bit `1 << kind` for each.
using SnapSet = uint16_t;
/// The set of one kind.
constexpr SnapSet snap_set_of(SnapKind kind) { return static_cast<SnapSet>(1u << kind); }
/// Every kind.
constexpr SnapSet EVERY_SNAP = (1u << SNAP_KIND_COUNT) - 1;

/// A point a snap found, and its kind.
struct SnapPoint {
  int16_t kind = SNAP_NEAREST;  ///< Its SnapKind.
  Point point{};                ///< Where it is.
};

/// The points of e of the kinds in `kinds`: the ends and the middle of a segment or an arc; the
/// centre of a circle or an arc, and its points at 0, 90, 180 and 270 degrees (an arc's, those
/// on it); the point of e nearest `cursor`; and, from `from` (the last point; nullptr for none),
/// the feet on e of the perpendiculars from it (a circle's: both ends of its diameter through
/// `from`) and the points where the tangents from it touch a circle or an arc (none from inside
/// or on it). Points of the same kind that fall on e count when they lie within a billionth of
/// the size of e from it. None for an edge the editing calls do not take.
std::vector<SnapPoint> edge_snap_points(const Edge& e, SnapSet kinds, const Point& cursor, const Point* from);
/// Where the edges a and b meet, each point on both: a tangent meeting once; none for parallel
/// segments, concentric circles or an edge the editing calls do not take.
std::vector<Point> edge_meetings(const Edge& a, const Edge& b);
/// The snap for `cursor` among the points of the kinds in `kinds` of these edges (see
/// edge_snap_points()), the lone points (each an SNAP_ENDPOINT) and where two of the edges meet
/// (SNAP_INTERSECTION): of those within `reach` of the cursor, the nearest of every kind but
/// SNAP_NEAREST (where two lie within a millionth of the reach of each other, the earlier
/// kind), else the nearest point on an edge within reach. false, `out` unchanged, when none lies
/// within reach.
bool find_snap(const std::vector<Edge>& edges, const std::vector<Point>& points, const Point& cursor, double reach,
               SnapSet kinds, const Point* from, SnapPoint& out);

}  // namespace sextan
