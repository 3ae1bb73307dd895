// How measures are written on the message line: numbers in drawing units with as many
// decimals as the coordinates measured need, angles in degrees, and what `list` says of an
// element.
#pragma once
#include <string>
#include <vector>

#include "qv/pictor.hpp"

namespace qv::demo {

class MeasureText {
 public:
  // A coordinate measured: its decimals are shown, from 3 up. One that needs more than 9 (a
  // click or a construction, never a typed number) does not count.
  void take(double coordinate);
  void take(const pictor::Point& p);
  std::string number(double value) const;
  std::string point(const pictor::Point& p) const;  // "(x, y)"

 private:
  int decimals_ = 3;
};

// "30.000 deg": the screen's font has no degree sign.
std::string degrees(double angle);

// What `list` says of an element, a line of the message line each: its kind and id, colour,
// style and width, every coordinate, and its length or radius.
std::vector<std::string> element_listing(const pictor::ElementBody& e);

}  // namespace qv::demo
