// Pixels read back from the virtual PC, for the tests that draw.
#pragma once
#include <compare>
#include <ostream>
#include <vector>

#include "qv/point.hpp"
#include "qv/machine.hpp"

struct Pixel {
  int x;
  int y;
  auto operator<=>(const Pixel&) const = default;
};
using Pixels = std::vector<Pixel>;
std::ostream& operator<<(std::ostream& out, const Pixel& p);

// A fresh machine of that profile with the display open and the drawing attributes at
// colour index 1, style 0, width 1 and an identity view transform.
void open_on(qv::platform::Profile profile, bool mouse = true);
void open_vga();

// Every pixel whose value is not 0, row by row, left to right.
Pixels lit_pixels();
// The pixels of a value, on the whole screen or in the box x0..x1, y0..y1 (edges included).
int count_pixels(int value);
int count_pixels(int value, int x0, int y0, int x1, int y1);

// The pixels x1..x2 of row y, and of the rows y1..y2.
Pixels span(int y, int x1, int x2);
Pixels box(int x1, int y1, int x2, int y2);
// The pixels in the order lit_pixels gives them, duplicates removed.
Pixels sorted(Pixels pixels);
Pixels operator+(Pixels a, const Pixels& b);

// An NDC point that ndc_to_device turns into pixel (x, y) of the open display.
qv::Point ndc_at(int x, int y);
