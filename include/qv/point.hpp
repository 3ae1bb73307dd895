// The one type every part of QV shares: a point of two 32-bit floats, x then y.
#pragma once

namespace qv {

struct Point {
  float x;
  float y;
};

}  // namespace qv
