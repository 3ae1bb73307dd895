/// @file
/// Running snaps: while a point is asked for with the mouse, a point the program offers near the
/// cursor, shown by a glyph and a name, and taken by the click.
#pragma once
#include <cstdint>
#include <functional>

#include "qv/pictor.hpp"

namespace pictor {

/// The glyphs that mark an offered point: 9 by 9 pixels about it, each a figure of its own.
enum SnapGlyph : int16_t {
  GLYPH_SQUARE = 0,         ///< A square outline.
  GLYPH_CROSS = 1,          ///< A diagonal cross.
  GLYPH_TRIANGLE = 2,       ///< A triangle standing on its base.
  GLYPH_CIRCLE = 3,         ///< A circle.
  GLYPH_DIAMOND = 4,        ///< A square on its corner.
  GLYPH_PERPENDICULAR = 5,  ///< A right angle.
  GLYPH_TANGENT = 6,        ///< A circle under a bar.
  GLYPH_HOURGLASS = 7,      ///< Two triangles point to point.
  GLYPH_COUNT = 8,
};

/// What a program offers for the cursor's position.
struct SnapOffer {
  Point point{};                 ///< The point a click takes, world units of the view.
  int16_t glyph = GLYPH_SQUARE;  ///< Its SnapGlyph.
  const char* name = "";         ///< What it is, shown while it is offered (static text).
};

/// Asked with the world point under the cursor and the size of one pixel there (world units);
/// gives true with an offer, false for none.
using SnapFinder = std::function<bool(const Point& cursor, double pixel, SnapOffer& offer)>;

/// While request_input() waits for a LOCATOR and the cursor lies in `view`, asks `finder`
/// whenever the cursor moves there and shows its offer: the glyph about the offered point, in
/// `glyph_color` where it stands on the prompt's erase colour (drawn exclusive-or, so that it
/// leaves what it covered as it was, and only inside the view), and the name in the prompt's
/// colours ending at `name_end` (NDC, the right end of its baseline), unless it would reach the
/// text of the prompt's line there; the cursor readout of the view (see set_cursor_readout())
/// shows the offered point. A click in the view then answers LOCATOR with the point
/// offered for the click's position, exactly; where nothing is offered, with the point under the
/// cursor as always. A PICK answer is not changed. A finder of nullptr turns it off (the first
/// state). Refuses "The position specified in SET RUNNING SNAP is out of range" for an end
/// that is not finite.
void set_running_snap(const char* view, SnapFinder finder, int16_t glyph_color, const Point& name_end);

/// The elements of a type in `filter` whose extent (the box about what they draw) comes within
/// `aperture` pixels of `point` (world units of the view), in the visible, pickable structures
/// posted to the view and the classes it shows, found through the pick index: those whose
/// outline passes near, and those around the point (a circle about it), for a snap to look at.
/// Nearest outline first, as find_elements_near() orders them; the first `room` go to `hits`;
/// gives how many there are in all. Refuses as find_elements_near() does, with "FIND ELEMENTS
/// AROUND" in the messages, giving 0.
int32_t find_elements_around(const char* view, const Point& point, double aperture, NameSet filter, ElementHit* hits,
                             int32_t room);

/// The parts the element would explode into (see explode_elements()), each handed to `each`
/// in turn without storing it (a part's point array lives until `each` returns): a polyline's
/// segments (and markers where it shows them), a rectangle's sides and rounded corners, the
/// elements a reference places, carried to where it places them. Gives how many; 0, and `each`
/// not called, for a kind that has no parts, a reference to a structure that does not exist or
/// one placed so that its elements cannot be carried exactly. Refuses "Invalid element specified
/// in ELEMENT PARTS" for an element that DRAW ELEMENT would not take, giving 0.
int32_t element_parts(const ElementBody& element, const std::function<void(const ElementBody&)>& each);

}  // namespace pictor
