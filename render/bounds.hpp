// Bounds: what each element and each structure draws, in world units of the structure that
// holds it, so that a redraw skips what lies outside the window, a copy smaller than a pixel is
// drawn as one, and a pick tests only what lies near the pointer.
#pragma once
#include "store/extent.hpp"
#include "store/records.hpp"

namespace pictor {

// Anything stored has changed (what one structure holds, when it is named): every structure's
// cached extent is taken anew when next asked.
void extents_changed(const Structure* changed = nullptr);

// In the units of the element's structure; a Ref's is the placed structure's through its placement.
Extent element_extent(const ElementBody& body);
// What an element's kind took of its shape, padded for rounding, with its line's stroke and colour.
Extent finished_extent(Extent extent, const ElementBody& body);

// The pieces an element's kind takes its extent from.
// Widens the box by the rounding of a chord's ends, of a placement and of the mapping to pixels.
void pad(Box& b);
void take_around(Box& b, double x, double y, double half_x, double half_y);
// A box of half sides hx, hy turned by the angle (degrees) about its centre.
void take_turned(Box& b, double x, double y, double hx, double hy, double angle);
void take_points(Box& b, int32_t count, const Point* points);
// How far a marker's strokes reach from its point on the screen.
Reach marker_reach();
// Whether a marker of that kind draws anything.
bool draws_marker(int16_t kind);
void take_markers(Extent& x, int32_t count, const Point* points);
void take_stroke_text(Box& b, const TextData& t);
void take_bitmap_text(Extent& x, const TextData& t);
// Cached until extents_changed().
const Extent& structure_extent(const Structure* structure);
Extent placed_extent(const Extent& extent, const Transform& placement);
// Pixels a line of that width sets past its ends and to each side, a pixel of rounding included.
double line_stroke(int16_t line_width);
// The world box of the extent with its markers and bitmap texts as points.
Box extent_box(const Extent& extent);

// Against the current view's window, in the units the renderer draws in there: false only
// when nothing of the extent can show.
bool extent_in_window(const Extent& extent);
// Whether everything the extent draws lies inside the current view's window, so that none of
// its chords needs clipping.
bool extent_inside_window(const Extent& extent);
// Whether a point lies within margin of the extent, its markers and bitmap texts reaching as
// far as they do in the current view: false only when no pick test there can hit it.
bool extent_near_point(const Extent& extent, const Point& p, double margin);
// The world box, in the current view, of every pixel drawing the extent with lines of that
// width may set: its markers and bitmap texts as far as they reach, and a pixel more each way.
Box screen_box(const Extent& extent, int16_t line_width);
// Whether the segment, or points between inner and outer from the centre, may lie inside the
// box: false only when none can, rounding allowed for.
bool segment_meets(const Point& a, const Point& b, const Box& box);
bool ring_meets(const Point& centre, double inner, double outer, const Box& box);
// Whether the extent, all drawn to the drawing's scale, covers less than a pixel either way in
// the current view.
bool extent_below_a_pixel(const Extent& extent);

}  // namespace pictor
