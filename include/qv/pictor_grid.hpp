/// @file
/// A view's grid: dots at the whole multiples of a spacing, under what the view shows.
#pragma once
#include <cstdint>

#include "qv/pictor.hpp"

namespace pictor {

/// Shows a grid in the view: a dot in `color` (an index as set_color() takes it) at every
/// point whose coordinates are whole multiples of `spacing`, under what is posted there and
/// drawn again with it, so that it follows the view's window; while the dots would stand less
/// than 8 pixels apart across or up, none show. The dots are no elements: they are never
/// picked, saved or exported. A spacing of 0 takes the grid away (the first state). Refuses
/// "View in SET VIEW GRID does not exist" and "The spacing specified in SET VIEW GRID is out of
/// range" (negative or not finite).
void set_view_grid(const char* view, double spacing, int16_t color);
/// The view's grid spacing (0: none) and colour, whether its dots show at the view's window
/// now (ON or OFF: OFF while they would stand too close), and 1, or 0 after "View in INQUIRE
/// VIEW GRID does not exist".
int16_t inquire_view_grid(const char* name, double& spacing, int16_t& color, int16_t& shown);

}  // namespace pictor
