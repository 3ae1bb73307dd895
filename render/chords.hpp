// How finely curves are cut: the number of chords that keeps each one within a fixed
// deviation of the true curve as seen on the screen of the current view.
#pragma once
#include <cstdint>

namespace pictor {

constexpr int16_t MIN_CHORDS = 4;
constexpr int16_t MAX_CHORDS = 90;

// World units per unit of normalized device x in the current view.
double view_scale();

// Chords of an arc of the given sweep (degrees, already made non-negative) whose radius is
// radius / scale normalized units on the screen; 0 when that is too small to cut.
int16_t arc_chord_count(double scale, double radius, double sweep);
// How near its centre the chords of such an arc come: the radius where one chord is cut.
double chords_inner_radius(double scale, double radius, double sweep);
// Chords of a whole ellipse, sized by its x radius alone; 0 when that is too small to cut.
int16_t ellipse_chord_count(double scale, double x_radius);

}  // namespace pictor
